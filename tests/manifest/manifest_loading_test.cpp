// Which manifest texts give a record and which give NULL.  Each case edits
// the minimal manifest in one place; the edit names what it shows.

#include <string>

#include <gtest/gtest.h>

#include "manifest/manifest_loader.h"
#include "manifest_test_support.h"

using namespace manifest_test;

namespace {

// Each `from` must occur exactly once in the manifest it edits.
struct Edit {
  // Printed when the row fails; it has no effect on the edit.
  const char* what;
  const char* from;
  const char* to;
  // NULL is the one sign of failure, so a false row shows that the text is refused but not at
  // which stage, reading or conversion.
  bool gives_record;
  // Null means there is no second edit. When it is set, to2 must be set as well, since edited()
  // passes both on.
  const char* from2 = nullptr;  // an optional second edit, made after the first
  const char* to2 = nullptr;
};

// Must match the fixture character for character, since it is searched for as text. It is the
// directory that the references to d resolve to, so a row that replaces it and still expects a
// record has to supply d again.
const char kDirectory[] = R"(<directory id="d" path="code"/>)";
const char kRoot[] = "<manifest default-config=\"c\">";

// Rows with true must keep the references the conversion resolves intact. Dropping default-config
// alone fails, because the configuration still has the id c; dropping that id too makes it the
// first one without an id, and the load succeeds. A path-item does not accept a file, so giving
// the id d to a file and e to the directory fails although d exists. Extra main functions and
// public functions are not resolved, which is why the ref nowhere passes in them.
const Edit kEdits[] = {
    // Reading rule: leaves, attributes and insignificant nodes.
    {"path-item with start and end tag", R"(<path-item ref="d"/>)",
     R"(<path-item ref="d"></path-item>)", true},
    {"path-item with only blanks inside", R"(<path-item ref="d"/>)",
     "<path-item ref=\"d\">\n\t </path-item>", true},
    {"comments and instructions between elements", "<prefdir",
     "<!-- c --><?pi data?>\n<prefdir", true},
    {"unknown attributes are ignored", R"(<prefdir ref="d"/>)",
     R"(<prefdir ref="d" extra="1"/>)", true},
    {"file without id", kDirectory, R"(<file path="x"/><directory id="d" path="code"/>)",
     true},
    {"prefdir with text", R"(<prefdir ref="d"/>)", R"(<prefdir ref="d">x</prefdir>)", false},
    {"prefdir with a CDATA blank", R"(<prefdir ref="d"/>)",
     R"(<prefdir ref="d"><![CDATA[ ]]></prefdir>)", false},
    {"path-item of other case ends the list, which then has leftovers",
     R"(<path-item ref="d"/>)", R"(<Path-item ref="d"/>)", false},
    {"path-item with a namespace prefix", R"(<path-item ref="d"/>)",
     R"(<x:path-item xmlns:x="urn:x" ref="d"/>)", false},
    {"path-item with content", R"(<path-item ref="d"/>)",
     R"(<path-item ref="d"><x/></path-item>)", false},
    {"element of another name in a list", R"(<path-item ref="d"/>)",
     R"(<path-item ref="d"/><option>x</option>)", false},
    {"text leaf followed by an element", "<session-key>s</session-key>",
     "<session-key>s<b/></session-key>", false},
    {"text between configuration members", "<prefdir", "stray <prefdir", false},
    {"text between root children", kDirectory,
     R"(stray <directory id="d" path="code"/>)", false},
    // Document structure.
    {"document element of another name", "<manifest default-config=\"c\">",
     "<Manifest default-config=\"c\">", false},
    {"root child of unknown name", kDirectory,
     R"(<directory id="d" path="code"/><folder id="e"/>)", false},
    {"root child differing only in case", kDirectory,
     R"(<directory id="d" path="code"/><Configuration/>)", false},
    {"configuration without runtime-options", "<runtime-options/>", "", false},
    {"public-key before session-key",
     "<session-key>s</session-key>\n    <public-key>p</public-key>",
     "<public-key>p</public-key>\n    <session-key>s</session-key>", false},
    {"main-function after public-functions",
     "<main-function ref=\"f\"/>\n    <public-functions/>",
     "<public-functions/>\n    <main-function ref=\"f\"/>", false},
    {"main-function with content", R"(<main-function ref="f"/>)",
     R"(<main-function ref="f">x</main-function>)", false},
    {"several main functions: the first counts, the others need not resolve",
     R"(<main-function ref="f"/>)",
     R"(<main-function ref="f"/><main-function ref="nowhere"/>)", true},
    {"definition inside public-functions", "<public-functions/>",
     "<public-functions><function id=\"g\"><name>g</name><inputs/><outputs/></function>"
     "</public-functions>",
     false},
    {"public function references are read, never resolved", "<public-functions/>",
     R"(<public-functions><function ref="nowhere"/></public-functions>)", true},
    {"reference-form function at the root", kDirectory,
     R"(<directory id="d" path="code"/><function ref="f"/>)", false},
    {"function without inputs", "<inputs/>", "", false},
    {"root children in any order", kDirectory, "", true, kRoot,
     R"(<manifest default-config="c"><function id="g"><name>g</name><inputs/><outputs/>
        </function><directory id="d" path="code"/>)"},
    // Conversion: references.
    {"default-config naming no configuration", "default-config=\"c\"",
     "default-config=\"other\"", false},
    {"no default-config and no configuration without id", "default-config=\"c\"", "", false},
    {"no default-config selects the first configuration without id", "default-config=\"c\"",
     "", true, "<configuration id=\"c\">", "<configuration>"},
    {"main function naming no function", R"(<main-function ref="f"/>)",
     R"(<main-function ref="g"/>)", false},
    {"no main function at all", R"(<main-function ref="f"/>)", "", false},
    {"path-item naming a file only", kDirectory,
     R"(<file id="d" path="code"/><directory id="e" path="pref"/>)", false},
    {"path-item naming nothing", R"(<path-item ref="d"/>)", R"(<path-item ref="D"/>)",
     false},
    {"prefdir naming nothing, though it gives no word", R"(<prefdir ref="d"/>)",
     R"(<prefdir ref="none"/>)", false},
    {"an internal entity within the expansion limit", kRoot,
     "<!DOCTYPE manifest [<!ENTITY k \"key\">]>\n<manifest default-config=\"c\">", true,
     "<session-key>s</session-key>", "<session-key>&k;&k;</session-key>"},
};

// The second replacement searches the text left by the first, so the order matters. The row on
// root children in any order first removes the directory and then writes it back behind a
// function; the other way round, kDirectory would occur twice when its own turn came, against the
// rule that each from occurs once.
std::string edited(const Edit& edit) {
  std::string text = replaced(fixture("minimal.xml"), edit.from, edit.to);
  return edit.from2 ? replaced(text, edit.from2, edit.to2) : text;
}

}  // namespace

TEST(ManifestLoading, TextGivesRecordOrNull) {
  // Checked before any edit: if the plain manifest did not load, every row that expects NULL would
  // pass for the wrong reason.
  ASSERT_NE(loadText(fixture("minimal.xml")), nullptr);
  for (const Edit& edit : kEdits) {
    Record record = loadText(edited(edit));
    EXPECT_EQ(record != nullptr, edit.gives_record) << edit.what;
  }
}

// These fail before any reference is looked up, except the bare manifest element, which is well
// formed but has no configuration.
TEST(ManifestLoading, IllFormedTextsGiveNull) {
  for (const char* name : {"truncated.xml", "trailing_garbage.xml", "empty.xml"}) {
    EXPECT_EQ(loadText(fixture(name)), nullptr) << name;
  }
  EXPECT_EQ(loadText("<manifest/>"), nullptr) << "no configuration to select";
  EXPECT_EQ(loadText(fixture("minimal.xml") + "junk"), nullptr);
  // Calls the loader directly, because a null pointer cannot be given as a std::string.
  EXPECT_EQ(zan::loadManifestToComponentData("u", nullptr), nullptr);
}

TEST(ManifestLoading, TextIsReadOnlyUpToItsFirstNul) {
  // The NUL is added as a one-character string, because appending the literal "\0" would add
  // nothing. The loader takes a plain char pointer without a length, so the garbage behind the NUL
  // must go unseen.
  std::string text = fixture("minimal.xml") + std::string(1, '\0') + "<trailing garbage";
  EXPECT_NE(loadText(text), nullptr);
}

// References such as &amp;amp; and &amp;#x41; need no declared entity, so a long run of them must
// not use up the limit set for entity expansion.
TEST(ManifestLoading, PredefinedAndCharacterReferencesAreNotCountedAsExpansions) {
  std::string many;
  // Even steps add a reference to A and odd steps one to the ampersand, 500 of each.
  for (int i = 0; i < 1000; ++i) many += (i % 2) ? "&amp;" : "&#x41;";
  Record record = loadText(replaced(fixture("minimal.xml"), "<session-key>s</session-key>",
                                    "<session-key>" + many + "</session-key>"));
  ASSERT_NE(record, nullptr);
  // Each reference becomes one character, so 1000 references give 1000 characters, and none is
  // dropped or left unexpanded.
  EXPECT_EQ(std::string(record->session_key).size(), 1000u);
}
