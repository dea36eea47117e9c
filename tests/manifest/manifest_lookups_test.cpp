/*
 * Looks up directories, functions and configurations by id in a manifest built in memory, with no
 * XML involved. Small builders make the entries, and sample() arranges them so that ids repeat
 * within a kind and across kinds. The lookups walk the entries in order and take the first of the
 * wanted kind. A missing directory or configuration throws ElementNotFoundError, while a missing
 * function gives a null pointer.
 */
#include "manifest/manifest_lookups.h"

#include <string>

#include <gtest/gtest.h>

using namespace zan;

namespace {

ManifestDirectory directory(const std::string& id, const std::string& path) {
  ManifestDirectory d;
  d.id = id;
  d.path = path;
  return d;
}

ManifestFile file(const std::string& id, const std::string& path) {
  ManifestFile f;
  f.id = id;
  f.path = path;
  return f;
}

// Functions and configurations keep their id inside attributes, whereas directories and files hold
// it directly.
ManifestFunction function(const std::string& id, const std::string& name) {
  ManifestFunction f;
  f.attributes.id = id;
  f.name = name;
  return f;
}

ManifestConfiguration configuration(const std::string& id, const std::string& sessionKey) {
  ManifestConfiguration c;
  c.attributes.id = id;
  c.sessionKey = sessionKey;
  return c;
}

ManifestRef ref(const std::string& id) {
  ManifestRef r;
  r.ref = id;
  return r;
}

// References that carry every id as a ref, so a walk that matched on refs
// instead of ids would find them.
ManifestConfiguration decoy() {
  ManifestConfiguration c = configuration("decoy", "decoy");
  c.zelcorPath = {ref("lib"), ref("main")};
  c.prefdir = ref("lib");
  c.mainFunctions = {ref("main")};
  c.publicFunctions = {ref("main"), ref("lib")};
  return c;
}

// The order is part of the tests. The file with id lib stands before both directories of that id,
// so a lookup that ignored the kind would stop at the file, and the decoy comes first so that a
// match on refs would show at once.
Manifest sample() {
  Manifest m;
  m.entries = {decoy(),
               file("lib", "file\\first"),
               function("main", "first-main"),
               directory("lib", "dir\\first"),
               configuration("cfg", "first-cfg"),
               directory("lib", "dir\\second"),
               directory("", "unnamed\\dir"),
               function("main", "second-main"),
               configuration("cfg", "second-cfg"),
               file("only-file", "x")};
  return m;
}

}  // namespace

TEST(ManifestLookups, FirstObjectOfTheKindWinsAndOnlyIdsCount) {
  const Manifest m = sample();
  // Entry 1 has the id lib but is a file, so it is passed over; entry 3 is the first directory
  // with that id, and entry 5 is never reached.
  EXPECT_EQ(findDirectory(m, ref("lib")).path, "dir\\first");
  EXPECT_EQ(findFunction(m, "main")->name, "first-main");
  EXPECT_EQ(findConfiguration(m, "cfg").sessionKey, "first-cfg");
  // The result points into the manifest, not at a copy.
  EXPECT_EQ(&findDirectory(m, ref("lib")), &std::get<ManifestDirectory>(m.entries[3]));
}

TEST(ManifestLookups, ComparisonIsExact) {
  const Manifest m = sample();
  // Other case, a trailing blank, a leading blank and a mere prefix: none of them may match lib.
  for (const char* wanted : {"Lib", "lib ", " lib", "li"}) {
    EXPECT_THROW(findDirectory(m, ref(wanted)), ElementNotFoundError) << wanted;
    EXPECT_EQ(findFunction(m, wanted), nullptr) << wanted;
  }
  EXPECT_THROW(findConfiguration(m, "CFG"), ElementNotFoundError);
}

// An empty wanted text is compared like any other. It equals the empty id of the unnamed
// directory, but no function or configuration in the sample lacks an id, so those two lookups find
// nothing.
TEST(ManifestLookups, EmptyWantedTextFindsTheFirstObjectWithoutId) {
  const Manifest m = sample();
  EXPECT_EQ(findDirectory(m, ref("")).path, "unnamed\\dir");
  EXPECT_EQ(findFunction(m, ""), nullptr);
  EXPECT_THROW(findConfiguration(m, ""), ElementNotFoundError);
}

TEST(ManifestLookups, FilesAndReferencesAreNeverFound) {
  const Manifest m = sample();
  // This id exists, but only on a file.
  EXPECT_THROW(findDirectory(m, ref("only-file")), ElementNotFoundError);
  EXPECT_THROW(findConfiguration(m, "lib"), ElementNotFoundError);
  EXPECT_EQ(findFunction(m, "lib"), nullptr);
  EXPECT_THROW(findDirectory(m, ref("main")), ElementNotFoundError);
}

// The result has one path for each reference, so a repeated reference gives a repeated path. A
// reference that cannot be resolved throws even when earlier ones succeeded, and the caller gets
// no partial list.
TEST(ManifestLookups, ResolvePathListKeepsOrderOrFailsWhole) {
  const Manifest m = sample();
  EXPECT_EQ(resolvePathList({ref("lib"), ref(""), ref("lib")}, m),
            (std::vector<std::string>{"dir\\first", "unnamed\\dir", "dir\\first"}));
  EXPECT_TRUE(resolvePathList({}, m).empty());
  EXPECT_THROW(resolvePathList({ref("lib"), ref("only-file")}, m), ElementNotFoundError);
}

TEST(ManifestLookups, EmptyManifestFindsNothing) {
  const Manifest m;
  EXPECT_THROW(findConfiguration(m, ""), ElementNotFoundError);
  EXPECT_THROW(findDirectory(m, ref("")), ElementNotFoundError);
  EXPECT_EQ(findFunction(m, ""), nullptr);
}
