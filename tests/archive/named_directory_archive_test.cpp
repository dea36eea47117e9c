// The directory road with a real archive, up to the engine running the
// component's script from the extracted folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "archive/code_file_reader_script.h"
#include "archive/named_directory_extraction.h"
#include "support/engine_instance.h"
#include "packer/component_packer.h"
#include "support/error_collector.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"
#include "zanqob/extractor.h"

namespace {

const std::string kUuid = "calc_00112233445566778899aabbccddeeff";

}  // namespace

TEST(DirectoryRoadArchive, TheEngineRunsTheComponentFromTheExtractedFolder) {
  zantest::TempDir dir;
  zantest::ScopedEnv config("XDG_CONFIG_HOME", dir / "config");
  zantest::ScopedEnv noInhibit("QOB_INHIBIT_PKA_LOCK", std::nullopt);
  zantest::writeFile(dir / "comp/.meta/manifest.xml", "<manifest uuid='" + kUuid + "'></manifest>\n");
  zantest::writeFile(dir / "comp/.zelcor/prefs.txt", "pref");
  zantest::writeFile(dir / "comp/answer.q", "function y = answer\ny = twice(21);\n");
  zantest::writeFile(dir / "comp/lib/twice.q", "function y = twice(x)\ny = 2 * x;\n");
  zanpack::packToFile(dir / "comp", {}, dir / "calc.pka");

  zantest::ErrorCollector messages;
  auto component = locateComponentInDirectory(zanMakePkaFileExtractor(dir.sys("calc.pka").c_str()),
                                              fsPathString(dir.sys("calc_qob")), kUuid.c_str(),
                                              "calc");
  EXPECT_GT(component->size(), 0u);
  EXPECT_EQ(zantest::readFile(dir / "config/Zelcor/qob_v713/" + kUuid + "/prefs.txt"), "pref");

  const std::string root = component->getComponentDir().str();
  std::string printed;
  zantest::InstancePtr q = zantest::makeInstance(new WenQfileReader(30, root.c_str()), &printed,
                                                 {root + "\\" + kUuid, root + "\\" + kUuid + "\\lib"});
  ASSERT_TRUE(q->EvalString("disp(answer())")) << q->GetLastError();
  EXPECT_EQ(printed, "42\n");
}
