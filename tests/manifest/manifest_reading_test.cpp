/*
 * Parses manifest text into binding objects and checks them before any conversion to a record.
 * Entries of different kinds share one list of variants in document order, so the tests pick them
 * by index and then by type. References are only read at this stage, not looked up. Failures
 * arrive as exceptions, with separate types for bad XML and for a wrong shape.
 */
#include "manifest/manifest_parser.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "manifest_test_support.h"
#include "xmlbind/malformed_document_error.h"

using namespace zan;
using namespace manifest_test;

namespace {

std::vector<std::string> refs(const std::vector<ManifestRef>& list) {
  std::vector<std::string> out;
  for (const ManifestRef& r : list) out.push_back(r.ref);
  return out;
}

}  // namespace

TEST(ManifestReading, FullManifestReadsIntoBindingObjectsInDocumentOrder) {
  // The fixture text is a temporary that is gone after this statement, so what is checked below
  // must be held by m itself.
  const Manifest m = parseManifestBuffer(fixture("full.xml").c_str());
  EXPECT_EQ(m.attributes.defaultConfig, "release");
  EXPECT_EQ(m.attributes.signature, "c0ffee");
  EXPECT_EQ(m.attributes.uuid, "not-the-record-uuid");
  EXPECT_EQ(m.attributes.major, "7");
  EXPECT_EQ(m.attributes.minor, "13");

  std::vector<std::size_t> kinds;
  for (const ManifestEntry& e : m.entries) kinds.push_back(e.index());
  // configuration 0, file 1, directory 2, function 3
  EXPECT_EQ(kinds, (std::vector<std::size_t>{3, 1, 0, 2, 2, 0, 0, 2, 2, 2, 2, 3, 3}));

  // The index must fit the list of kinds above, where positions 2 and 5 are configurations;
  // std::get throws if the entry is of another kind.
  const auto& debug = std::get<ManifestConfiguration>(m.entries[2]);
  EXPECT_EQ(debug.attributes.name, "Debug build");
  EXPECT_EQ(debug.attributes.require, "none");
  const auto& release = std::get<ManifestConfiguration>(m.entries[5]);
  EXPECT_EQ(release.attributes.require, "") << "an absent attribute is the empty text";
  EXPECT_EQ(refs(release.zelcorPath), (std::vector<std::string>{"dir-code", "dir-toolbox"}));
  EXPECT_EQ(release.prefdir.ref, "dir-pref");
  // fn-not-defined is kept although its name says it has no definition, since the parser does not
  // resolve references.
  EXPECT_EQ(refs(release.mainFunctions),
            (std::vector<std::string>{"fn-fit", "fn-not-defined"}));
  EXPECT_EQ(refs(release.publicFunctions), (std::vector<std::string>{"fn-fit", "fn-helper"}));

  const auto& fit = std::get<ManifestFunction>(m.entries[0]);
  EXPECT_EQ(fit.attributes.id, "fn-fit");
  // An ASSERT, because the next line reads inputs[1].
  ASSERT_EQ(fit.inputs.size(), 2u);
  EXPECT_EQ(fit.inputs[1].name, "y");
  EXPECT_EQ(std::get<ManifestFile>(m.entries[1]).path, "wrong\\file\\target.so");
}

// The folder text is well-formed XML with an unknown child, while the unclosed root is not XML at
// all. A manifest holding just a comment reads without error, even though a load needs a
// configuration to select.
TEST(ManifestReading, ShapeErrorsAndParseErrorsAreToldApart) {
  EXPECT_THROW(parseManifestBuffer("<manifest><folder/></manifest>"),
               xmlbind::MalformedDocumentError);
  EXPECT_THROW(parseManifestBuffer("<manifest>"), ManifestParseError);
  EXPECT_TRUE(parseManifestBuffer("<manifest> <!-- nothing --> </manifest>").entries.empty());
}
