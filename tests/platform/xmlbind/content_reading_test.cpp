/*
 * Checks the two steps of reading element content from a parsed DOM: eatSpace walks along siblings
 * to the next node that matters, and readFromDOM fills a C++ value and returns the node where
 * reading stopped, or null at the end. The tests parse literal texts into DomSnippet objects,
 * which own the nodes and so must outlive the node pointers taken from them.
 */
#include <string>

#include <gtest/gtest.h>
#include <xercesc/dom/DOMElement.hpp>

#include "dom_snippet.h"
#include "xmlbind/eat_space.h"
#include "xmlbind/read_from_dom.h"
#include "xmlbind/xml_str.h"

using xercesc::DOMNode;
using xmlbind::eatSpace;
using xmlbind::readFromDOM;
using xmlbind::XMLStr;

namespace {

std::string tagOf(const DOMNode* node) {
  // The cast is unchecked, so callers must pass a non-null node that is an element.
  return XMLStr(static_cast<const xercesc::DOMElement*>(node)->getTagName()).narrow();
}

}  // namespace

TEST(EatSpace, PassesOverBlanksCommentsAndInstructionsOnly) {
  DomSnippet doc("<r> \t\r\n<!-- note --><?pi x?>\n <a/> <b/></r>");
  const DOMNode* first = eatSpace(doc.content());
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(tagOf(first), "a");
  EXPECT_EQ(tagOf(eatSpace(first->getNextSibling())), "b");
  EXPECT_EQ(eatSpace(eatSpace(first->getNextSibling())->getNextSibling()), nullptr);
  EXPECT_EQ(eatSpace(nullptr), nullptr);
}

TEST(EatSpace, StopsAtTextThatIsNotBlankAndAtCdata) {
  DomSnippet text("<r>  x <a/></r>");
  EXPECT_EQ(eatSpace(text.content()), text.content());
  // The section holds a single blank, yet it stops the walk, since CDATA counts as content
  // whatever it contains.
  DomSnippet cdata("<r><![CDATA[ ]]><a/></r>");
  EXPECT_EQ(eatSpace(cdata.content())->getNodeType(), DOMNode::CDATA_SECTION_NODE);
  // A non-breaking space is not XML white space.
  DomSnippet nbsp("<r>\xC2\xA0</r>");
  EXPECT_NE(eatSpace(nbsp.content()), nullptr);
}

TEST(ReadFromDom, TextKeepsBlanksAndJoinsCdataAndEntities) {
  struct Case { const char* xml; const char* text; };
  const Case cases[] = {
      {"<r>  spaced key </r>", "  spaced key "},
      {"<r>a<![CDATA[<b>&amp;]]>c</r>", "a<b>&amp;c"},
      {"<r>x &lt;&#x20AC;&gt; y</r>", "x <\xE2\x82\xAC> y"},
      {"<r>one<!-- gap -->two</r>", "onetwo"},
      {"<r/>", ""},
      {"<r></r>", ""},
  };
  for (const Case& c : cases) {
    DomSnippet doc(c.xml);
    // The old text shows that the reader replaces the string, also for the two empty elements,
    // where content() is null.
    std::string text = "stale";
    EXPECT_EQ(readFromDOM(text, doc.content()), nullptr) << c.xml;
    EXPECT_EQ(text, c.text) << c.xml;
  }
}

TEST(ReadFromDom, TextStopsAtAnElementAndReturnsIt) {
  DomSnippet doc("<r>head<e/>tail</r>");
  std::string text;
  const DOMNode* rest = readFromDOM(text, doc.content());
  EXPECT_EQ(text, "head");
  ASSERT_NE(rest, nullptr);
  EXPECT_EQ(tagOf(rest), "e");
}

TEST(ReadFromDom, KeptEntityReferencesReadAsTheirText) {
  const char* xml =
      "<!DOCTYPE r [<!ENTITY t 'in&#x20;side'>]>"
      "<r>a&t;b</r>";
  DomSnippet doc(xml, /*keepEntityReferences=*/true);
  std::string text;
  EXPECT_EQ(readFromDOM(text, doc.content()), nullptr);
  EXPECT_EQ(text, "ain sideb");

  DomSnippet withElement(
      "<!DOCTYPE r [<!ENTITY e '<x/>'>]><r>a&e;</r>", true);
  // The entity holds an element, so the reader stops at the reference node itself and does not
  // hand back the x below it.
  const DOMNode* rest = readFromDOM(text, withElement.content());
  EXPECT_EQ(text, "a");
  ASSERT_NE(rest, nullptr);
  EXPECT_EQ(rest->getNodeType(), DOMNode::ENTITY_REFERENCE_NODE);
}

TEST(ReadFromDom, NilConsumesNothing) {
  DomSnippet doc("<r> <a/></r>");
  xmlbind::nil content;
  EXPECT_EQ(readFromDOM(content, doc.content()), doc.content());
  EXPECT_EQ(readFromDOM(content, nullptr), nullptr);
}
