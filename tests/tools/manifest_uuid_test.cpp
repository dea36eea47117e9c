#include <gtest/gtest.h>

#include "packer/component_uuid.h"
#include "packer/manifest_root.h"
#include "packer/manifest_uuid_writer.h"
#include "packer/packer_error.h"

using zanpack::Error;

TEST(ComponentUuid, AcceptsOnlyTheComponentForm) {
  const std::string hex = "0123456789abcdefABCDEF0123456789";
  struct Case {
    std::string uuid;
    bool valid;
  };
  const Case cases[] = {
      {"app_" + hex, true},
      {"my_app_" + hex, true},
      {"a_" + hex, true},
      {"_" + hex, false},                       // empty name
      {"app" + hex, false},                     // no underscore
      {"app_" + hex.substr(1), false},          // 31 digits
      {"app_" + hex + "0", false},              // 33 digits
      {"app_" + hex.substr(1) + "g", false},    // not hexadecimal
      {"../_" + hex, false},                    // separator
      {".._" + hex, false},                     // parent folder
      {"a\\b_" + hex, false},
      {"a\nb_" + hex, false},
      {std::string(100, 'n') + "_" + hex, false},  // too long for the block
  };
  for (const Case& c : cases) {
    EXPECT_EQ(zanpack::uuidProblem(c.uuid).empty(), c.valid) << c.uuid;
  }
}

TEST(ComponentUuid, FreshUuidsHaveTheFormAndDiffer) {
  std::string a = zanpack::freshUuid("demo"), b = zanpack::freshUuid("demo");
  EXPECT_TRUE(zanpack::uuidProblem(a).empty()) << a;
  EXPECT_EQ(zanpack::uuidName(a), "demo");
  EXPECT_NE(a, b);
  EXPECT_THROW(zanpack::freshUuid("a/b"), Error);
  EXPECT_THROW(zanpack::freshUuid(""), Error);
}

TEST(ManifestRoot, FindsTheUuidPastTheProlog) {
  const std::string uuid = "app_0123456789abcdef0123456789abcdef";
  const std::string doc = "\xEF\xBB\xBF<?xml version='1.0'?>\n<!-- <manifest uuid='no'> -->\n"
                          "<manifest\n default-config = 'c' uuid=\"" + uuid + "\" major='1'><x/></manifest>";
  EXPECT_EQ(zanpack::manifestUuid(doc, "m"), uuid);
}

TEST(ManifestRoot, RefusesDocumentsWithoutAUsableUuid) {
  const std::string hex = "0123456789abcdef0123456789abcdef";
  const char* const docs[] = {
      "",
      "text<manifest uuid='a_0123456789abcdef0123456789abcdef'/>",
      "<!DOCTYPE manifest [<!ENTITY e 'a'>]><manifest uuid='&e;'/>",
      "<other uuid='a_0123456789abcdef0123456789abcdef'/>",
      "<manifest default-config='c'/>",
      "<manifest uuid='x' uuid='a_0123456789abcdef0123456789abcdef'/>",
      "<manifest uuid=a_0123456789abcdef0123456789abcdef/>",
      "<manifest uuid='a_0123456789abcdef0123456789abcdef",
      "<manifest uuid='bad'/>",
      "<!-- never closed",
  };
  for (const char* doc : docs) {
    try {
      zanpack::manifestUuid(doc, "the-manifest");
      ADD_FAILURE() << "accepted: " << doc;
    } catch (const Error& e) {
      EXPECT_EQ(std::string(e.what()).rfind("the-manifest: ", 0), 0u) << e.what();
    }
  }
}

TEST(ManifestRoot, WithUuidChangesOnlyTheValue) {
  const std::string uuid = "b_ffffffffffffffffffffffffffffffff";
  EXPECT_EQ(zanpack::withUuid("<?xml?><manifest a='1' uuid='old' b=\"2\">\n <c uuid='k'/></manifest>", uuid),
            "<?xml?><manifest a='1' uuid='" + uuid + "' b=\"2\">\n <c uuid='k'/></manifest>");
  EXPECT_EQ(zanpack::withUuid("<manifest/>", uuid), "<manifest uuid=\"" + uuid + "\"/>");
  EXPECT_EQ(zanpack::withUuid("<manifest\ta='1'>", uuid), "<manifest uuid=\"" + uuid + "\"\ta='1'>");
  EXPECT_THROW(zanpack::withUuid("<other/>", uuid), Error);
}
