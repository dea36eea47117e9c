#include "packer/archive_inspector.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <sstream>

#include "packer/component_packer.h"
#include "packer/packer_error.h"
#include "support/temp_dir.h"

using zantest::TempDir;
using zantest::writeFile;

TEST(ArchiveInspector, ShowsWhatThePackerWrote) {
  TempDir tmp;
  mkdir((tmp / "comp").c_str(), 0755);
  mkdir((tmp / "comp/.meta").c_str(), 0755);
  writeFile(tmp / "comp/.meta/manifest.xml",
            "<manifest uuid='shown_ffeeddccbbaa99887766554433221100'/>");
  zanpack::PackOptions options;
  options.startMessage = "Unpacking...";
  options.completeMessage = "Ready.";
  zanpack::packToFile(tmp / "comp", options, tmp / "c.pka");
  std::ostringstream out;
  zanpack::inspectArchive(tmp / "c.pka", out);
  EXPECT_EQ(out.str(),
            "size: 8192\nversion: 1.0\nruntime: 7.13\n"
            "uuid: shown_ffeeddccbbaa99887766554433221100\n"
            "start message: Unpacking...\ncomplete message: Ready.\n");

  writeFile(tmp / "plain", std::string(10000, 'x'));
  EXPECT_THROW(zanpack::inspectArchive(tmp / "plain", out), zanpack::Error);
  EXPECT_THROW(zanpack::inspectArchive(tmp / "missing", out), zanpack::Error);
}
