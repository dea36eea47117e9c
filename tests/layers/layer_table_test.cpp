// The include check on small trees: it must refuse an include that climbs
// and let every downward one pass.
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "layers/layer_table.h"
#include "support/temp_dir.h"

namespace {

// core below cache; platform beneath both; a folder split in two layers.
const char kTable[] = R"(
layer exported     include/zanqob/*
layer platform     platform/*/*
layer core_top     core/top/*
layer core         core/*        # after core_top: the first match wins
layer cache        cache/*
layer split_low    split/low_*
layer split        split/*
uses exported  platform
uses platform  platform
uses core      exported platform
uses cache     core exported platform
uses core_top  cache core
uses split     split_low core
uses split_low core
)";

// One small source tree and the messages the check must give for it. The key of files is a path
// relative to the tree's root, and an empty faults list means the tree must pass.
struct Case {
  const char* what;
  std::map<std::string, std::string> files;
  // Compared as a whole vector, so a missing, extra or reordered message fails the case. Cases
  // with two faults list them in path order.
  std::vector<std::string> faults;
};

std::vector<Case> cases() {
  const std::string cacheHeader = "#pragma once\n";
  return {
      {"a core file including a cache header climbs",
       {{"core/a.cpp", "#include \"cache/c.h\"\n"}, {"cache/c.h", cacheHeader}},
       {"core/a.cpp: includes cache/c.h (layer core may not use layer cache)"}},
      {"cache including core and its own headers points down",
       {{"cache/c.cpp", "#include \"cache/c.h\"\n  #  include \"core/b.h\"\n"},
        {"cache/c.h", cacheHeader},
        {"core/b.h", ""}},
       {}},
      {"the top of core may include cache, the rest of core may not",
       {{"core/top/road.cpp", "#include \"cache/c.h\"\n"},
        {"core/b.cpp", "#include \"cache/c.h\"\n"},
        {"cache/c.h", cacheHeader}},
       {"core/b.cpp: includes cache/c.h (layer core may not use layer cache)"}},
      {"an exported header or a stand-in reaching a subsystem climbs",
       {{"include/zanqob/api.h", "#include <core/b.h>\n"},
        {"platform/kit/k.cpp", "#include \"kit/k.h\"\n#include \"core/b.h\"\n"},
        {"platform/kit/k.h", ""},
        {"core/b.h", "#include \"zanqob/api.h\"\n#include \"kit/k.h\"\n"}},
       {"include/zanqob/api.h: includes core/b.h (layer exported may not use layer core)",
        "platform/kit/k.cpp: includes core/b.h (layer platform may not use layer core)"}},
      {"the lower half of a split folder may not use the upper half",
       {{"split/low_errors.h", "#include \"split/high.h\"\n"},
        {"split/high.h", "#include \"split/low_errors.h\"\n"}},
       {"split/low_errors.h: includes split/high.h (layer split_low may not use layer split)"}},
      {"a source outside every layer is reported, a same-folder include resolved",
       {{"cache/sub/deep.cpp", "#include \"c.h\"\n"}, {"cache/sub/c.h", ""}},
       {"cache/sub/c.h: belongs to no layer", "cache/sub/deep.cpp: belongs to no layer"}},
      {"system headers, missing files and commented-out includes are not ours",
       {{"core/a.cpp",
         "#include <vector>\n#include \"no/such.h\"\n// #include \"cache/c.h\"\n"},
        {"cache/c.h", cacheHeader}},
       {}},
  };
}

TEST(LayerCheck, HoldsEveryIncludeAgainstTheTable) {
  const zantest::LayerTable table = zantest::LayerTable::parse(kTable);
  for (const Case& c : cases()) {
    // Made anew inside the loop, so files of one case cannot add faults to the next.
    zantest::TempDir root;
    for (const auto& [path, content] : c.files) {
      zantest::writeFile(root.path() + "/" + path, content);
    }
    EXPECT_EQ(zantest::checkLayers(root.path(), table), c.faults) << c.what;
  }
}

TEST(LayerCheck, HoldsEveryLinkOfTheBuildAgainstTheTable) {
  const zantest::LayerTable table = zantest::LayerTable::parse(kTable);
  // The first word of a line is the target and the rest are what it links. The names kit and
  // Threads::Threads must draw no fault here.
  EXPECT_EQ(zantest::checkLinks("zan_cache zan_core kit Threads::Threads\n"
                                "zan_core_top zan_cache zan_core\n",
                                table),
            std::vector<std::string>{});
  // The faults are expected in sorted order, not in the order of the input lines: zan_extra stands
  // last in the text but comes before zan_split_low in the result.
  EXPECT_EQ(zantest::checkLinks("zan_core zan_cache kit\n"
                                "zan_split_low zan_split\n"
                                "zan_extra zan_core\n",
                                table),
            (std::vector<std::string>{
                "build: zan_core links zan_cache (layer core may not use layer cache)",
                "build: zan_extra is no layer of the table",
                "build: zan_split_low links zan_split (layer split_low may not use layer split)"}));
}

// Each text holds one defect, and parse must throw instead of returning a table with the bad line
// dropped. A table read that way would make the checks above judge by fewer rules than were
// written.
TEST(LayerCheck, RefusesATableItCannotTrust) {
  const char* const bad[] = {
      "layer a x/*\nuses a b\n",    // an undeclared layer
      "layer a x/*\nlayer a y/*\n",  // one name twice
      "layers a x/*\n",              // an unknown word
      "uses\n",                      // an incomplete line
  };
  for (const char* text : bad) {
    // EXPECT_THROW also accepts types derived from std::runtime_error.
    EXPECT_THROW(zantest::LayerTable::parse(text), std::runtime_error) << text;
  }
}

}  // namespace
