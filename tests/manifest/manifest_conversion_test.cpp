/*
 * Loads whole manifests and checks what ends up in the component record. Texts come from fixture
 * files, mostly the minimal manifest with one piece replaced, and pass through the loader, which
 * parses and converts them in one call. The id handed to the loader, not the one in the manifest,
 * becomes the record's uuid. A load that fails gives a null record, so the tests assert on that
 * before they read fields.
 */
#include "manifest/manifest_conversion.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "manifest/manifest_loader.h"
#include "manifest_test_support.h"
#include "support/temp_dir.h"

using namespace manifest_test;
using zantest::TempDir;

TEST(ManifestConversion, FullManifestFillsEveryWord) {
  Record r = loadText(fixture("full.xml"), "8c5f0d9a-archive-uuid");
  ASSERT_NE(r, nullptr);
  expectFullManifestWords(*r);
  EXPECT_EQ(r->search_path_count, 2u);
  EXPECT_STREQ(r->component_uuid, "8c5f0d9a-archive-uuid");
  EXPECT_EQ(r->component_dir, nullptr);
  EXPECT_EQ(r->main_output_count, 0) << "a single varargout output counts as none";
}

// Two kinds of empty are told apart. An empty key element gives an allocated empty text, not NULL,
// while an empty list gives a null array with count 0.
TEST(ManifestConversion, EmptyKeysAndListsGiveEmptyTextsAndNullArrays) {
  std::string text = replaced(fixture("minimal.xml"), "<session-key>s</session-key>",
                              "<session-key/>");
  text = replaced(text, "<public-key>p</public-key>", "<public-key></public-key>");
  // Blanks and a line break between the tags still count as an empty list.
  text = replaced(text, R"(<zelcor-path><path-item ref="d"/></zelcor-path>)",
                  "<zelcor-path>\n </zelcor-path>");
  Record r = loadText(text);
  ASSERT_NE(r, nullptr);
  EXPECT_STREQ(r->session_key, "");
  EXPECT_STREQ(r->public_key, "");
  for (char** data : {r->search_path_data, r->class_path_data, r->lib_path_data,
                      r->app_options_data, r->runtime_options_data, r->warning_state_data}) {
    EXPECT_EQ(data, nullptr);
  }
  EXPECT_EQ(r->search_path_count + r->class_path_count + r->lib_path_count +
                r->app_options_count + r->runtime_options_count + r->warning_state_count,
            0u);
}

// A sole output named exactly varargout counts as 0; otherwise the count is the number of params.
// So Varargout gives 1 because case matters, y with varargout gives 2, and three params without a
// name give 3.
TEST(ManifestConversion, OutputCountFollowsTheVarargoutRule) {
  struct Case { const char* outputs; long count; };
  const Case cases[] = {
      {"<outputs/>", 0},
      {R"(<outputs><param name="varargout"/></outputs>)", 0},
      {R"(<outputs><param name="Varargout"/></outputs>)", 1},
      {R"(<outputs><param name="y"/><param name="varargout"/></outputs>)", 2},
      {R"(<outputs><param/><param/><param/></outputs>)", 3},
  };
  for (const Case& c : cases) {
    Record r = loadText(replaced(fixture("minimal.xml"), "<outputs/>", c.outputs));
    ASSERT_NE(r, nullptr) << c.outputs;
    EXPECT_EQ(r->main_output_count, c.count) << c.outputs;
  }
}

// The root's major and minor are not numbers here, and the load must still succeed, so they are
// not converted on the way to the record.
TEST(ManifestConversion, ManifestOwnUuidAndVersionPlayNoPart) {
  std::string text = replaced(fixture("minimal.xml"), "<manifest default-config=\"c\">",
                              R"(<manifest default-config="c" uuid="doc" major="x" minor="y")"
                              R"( signature="z">)");
  Record r = loadText(text, "from-archive");
  ASSERT_NE(r, nullptr);
  EXPECT_STREQ(r->component_uuid, "from-archive");
}

TEST(ManifestConversion, ReadsTheManifestFileToo) {
  TempDir dir;
  std::string path = dir.write("manifest.xml", fixture("full.xml"));
  Record r(zan::loadManifestFileToComponentData("u", path.c_str()));
  ASSERT_NE(r, nullptr);
  EXPECT_STREQ(r->component_name, "curvefit");
  // The expected result is NULL, so the raw pointer needs no owner.
  EXPECT_EQ(zan::loadManifestFileToComponentData("u", (dir.path() + "/absent.xml").c_str()),
            nullptr);
}
