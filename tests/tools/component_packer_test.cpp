#include "packer/component_packer.h"

#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>

#include "packer/data_block_writer.h"
#include "packer/manifest_uuid_writer.h"
#include "packer/packer_error.h"
#include "support/temp_dir.h"

using zantest::exists;
using zantest::listDir;
using zantest::readFile;
using zantest::TempDir;
using zantest::writeFile;

namespace {

const std::string kUuid = "demo_00112233445566778899aabbccddeeff";

void makeComponent(const std::string& folder, bool withPrefs = true) {
  mkdir(folder.c_str(), 0755);
  mkdir((folder + "/.meta").c_str(), 0755);
  writeFile(folder + "/.meta/manifest.xml", "<manifest uuid='" + kUuid + "'></manifest>\n");
  if (withPrefs) {
    mkdir((folder + "/.zelcor").c_str(), 0755);
    writeFile(folder + "/.zelcor/prefs.txt", "p");
  }
  mkdir((folder + "/sub").c_str(), 0750);
  writeFile(folder + "/sub/a.txt", "alpha");
  writeFile(folder + "/run", "#!/bin/sh\n");
  chmod((folder + "/run").c_str(), 0755);
}

// "name type mode [content]" per member, in archive order.
std::string members(const std::string& archivePath) {
  struct archive* a = archive_read_new();
  archive_read_support_format_tar(a);
  archive_read_support_filter_gzip(a);
  std::string out;
  if (archive_read_open_filename(a, archivePath.c_str(), 10240) == ARCHIVE_OK) {
    archive_entry* e;
    while (archive_read_next_header(a, &e) == ARCHIVE_OK) {
      char line[64];
      snprintf(line, sizeof line, " %c %o", archive_entry_filetype(e) == AE_IFDIR ? 'd' : 'f',
               archive_entry_perm(e));
      out += archive_entry_pathname(e) + std::string(line);
      if (archive_entry_filetype(e) == AE_IFREG) {
        std::string data(static_cast<std::size_t>(archive_entry_size(e)), '\0');
        archive_read_data(a, data.data(), data.size());
        out += " " + data;
      }
      out += "\n";
    }
  }
  archive_read_free(a);
  return out;
}

}  // namespace

TEST(ComponentPacker, LaysTheArchiveOutAsAnExtractionExpectsIt) {
  for (bool gzip : {false, true}) {
    SCOPED_TRACE(gzip ? "gzip" : "plain");
    TempDir tmp;
    makeComponent(tmp / "comp");
    zanpack::PackOptions options;
    options.gzip = gzip;
    options.startMessage = "Starting";
    zanpack::PackResult result = zanpack::packToFile(tmp / "comp", options, tmp / "c.pka");
    EXPECT_EQ(result.uuid, kUuid);
    const std::string bytes = readFile(tmp / "c.pka");
    EXPECT_EQ(result.bytes, bytes.size());
    EXPECT_EQ(bytes.substr(bytes.size() - 8192), zanpack::makeDataBlock({kUuid, "Starting", ""}));
    EXPECT_EQ(members(tmp / "c.pka"),
              ".meta/ d 755\n"
              ".meta/manifest.xml f 644 <manifest uuid='" + kUuid + "'></manifest>\n\n"
              ".zelcor/ d 755\n"
              ".zelcor/prefs.txt f 644 p\n" +
              kUuid + "/ d 755\n" +
              kUuid + "/run f 755 #!/bin/sh\n\n" +
              kUuid + "/sub/ d 750\n" +
              kUuid + "/sub/a.txt f 644 alpha\n");
    EXPECT_EQ(listDir(tmp.path()), "c.pka comp");
  }
}

TEST(ComponentPacker, AddsAnEmptyPreferenceFolderWhenTheComponentHasNone) {
  TempDir tmp;
  makeComponent(tmp / "comp", false);
  zanpack::packToFile(tmp / "comp", {}, tmp / "c.pka");
  EXPECT_NE(members(tmp / "c.pka").find(".zelcor/ d 755\n" + kUuid + "/ d"), std::string::npos);
}

TEST(ComponentPacker, RefusesFoldersItCannotPackAndLeavesNoArchive) {
  struct Case {
    const char* what;
    void (*spoil)(const std::string& folder);
    const char* reason;
  };
  const Case cases[] = {
      {"no manifest", [](const std::string& f) { std::remove((f + "/.meta/manifest.xml").c_str()); },
       "has no manifest: a component folder needs .meta/manifest.xml"},
      {"bad uuid", [](const std::string& f) { writeFile(f + "/.meta/manifest.xml", "<manifest uuid='x/y'/>"); },
       "is not a component UUID"},
      {"symlink", [](const std::string& f) { symlink("/etc", (f + "/sub/ln").c_str()); },
       "is a symbolic link"},
      {"fifo", [](const std::string& f) { mkfifo((f + "/pipe").c_str(), 0644); }, "is a special file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir tmp;
    makeComponent(tmp / "comp");
    c.spoil(tmp / "comp");
    try {
      zanpack::packToFile(tmp / "comp", {}, tmp / "c.pka");
      ADD_FAILURE() << "packed";
    } catch (const zanpack::Error& e) {
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
    }
    EXPECT_EQ(listDir(tmp.path()), "comp");
  }
}

TEST(ComponentPacker, AppendsAfterTheHostFileAndRestoresItOnFailure) {
  TempDir tmp;
  makeComponent(tmp / "comp");
  zanpack::packToFile(tmp / "comp", {}, tmp / "c.pka");
  writeFile(tmp / "host", "host program bytes");
  zanpack::PackResult result = zanpack::packAppended(tmp / "comp", {}, tmp / "host");
  EXPECT_EQ(readFile(tmp / "host"), "host program bytes" + readFile(tmp / "c.pka"));
  EXPECT_EQ(result.bytes, readFile(tmp / "c.pka").size());

  std::remove((tmp / "comp/.meta/manifest.xml").c_str());
  const std::string before = readFile(tmp / "host");
  EXPECT_THROW(zanpack::packAppended(tmp / "comp", {}, tmp / "host"), zanpack::Error);
  EXPECT_EQ(readFile(tmp / "host"), before);
  EXPECT_THROW(zanpack::packAppended(tmp / "comp", {}, tmp / "missing-host"), zanpack::Error);
}

TEST(ComponentPacker, RenewsTheManifestUuidKeepingItsName) {
  TempDir tmp;
  makeComponent(tmp / "comp");
  const std::string manifest = tmp / "comp/.meta/manifest.xml";
  chmod(manifest.c_str(), 0600);
  std::string fresh = zanpack::renewManifestUuid(manifest, "");
  EXPECT_EQ(fresh.substr(0, 5), "demo_");
  EXPECT_NE(fresh, kUuid);
  EXPECT_EQ(readFile(manifest), "<manifest uuid='" + fresh + "'></manifest>\n");
  EXPECT_EQ(zanpack::folderUuid(tmp / "comp"), fresh);
  struct stat st;
  ASSERT_EQ(stat(manifest.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(zanpack::renewManifestUuid(manifest, "other").substr(0, 6), "other_");
  writeFile(manifest, "<manifest/>");
  EXPECT_THROW(zanpack::renewManifestUuid(manifest, ""), zanpack::Error);
  EXPECT_EQ(zanpack::renewManifestUuid(manifest, "named").substr(0, 6), "named_");
}

TEST(PackerCommandLine, ReportsResultsAndErrorsThroughExitCodes) {
  TempDir tmp;
  makeComponent(tmp / "comp");
  mkdir((tmp / "empty").c_str(), 0755);
  writeFile(tmp / "host", "h");
  struct Case {
    std::string args;
    int code;
    std::string out;  // start of standard output
    std::string err;  // part of standard error
  };
  const Case cases[] = {
      {"pack " + tmp / "comp" + " " + tmp / "c.pka", 0, kUuid + "\n", ""},
      {"append --gzip " + tmp / "comp" + " " + tmp / "host", 0, "", ""},
      {"pack " + tmp / "empty" + " " + tmp / "e.pka", 1, "", "has no manifest"},
      {"pack --bogus a b", 2, "", "unknown option --bogus"},
      {"new-uuid", 2, "", "usage:"},
      {"", 2, "", "no command"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    std::string command = std::string(ZANPACK_PROGRAM) + " " + c.args + " >" + tmp / "out" +
                          " 2>" + tmp / "err";
    int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), c.code);
    EXPECT_EQ(readFile(tmp / "out").rfind(c.out, 0), 0u) << readFile(tmp / "out");
    EXPECT_NE(readFile(tmp / "err").find(c.err), std::string::npos) << readFile(tmp / "err");
  }
  EXPECT_TRUE(exists(tmp / "c.pka"));
  EXPECT_FALSE(exists(tmp / "e.pka"));
}

TEST(PackerCommandLine, AppendPrintsTheSizeThatWasAppended) {
  TempDir tmp;
  makeComponent(tmp / "comp");
  writeFile(tmp / "host", "0123456789");
  std::string command = std::string(ZANPACK_PROGRAM) + " append " + tmp / "comp" + " " +
                        tmp / "host" + " >" + tmp / "out";
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(readFile(tmp / "out"), std::to_string(readFile(tmp / "host").size() - 10) + "\n");
}
