// The one reading rule that every manifest element reader follows, and the
// list rule.  Reading is strict: an element must have exactly the expected
// name in exactly the expected place, and no content may stand where none is
// expected.  Every mismatch throws xmlbind::MalformedDocumentError; list
// readers catch it to find where their list ends.
#ifndef ZANQOB_MANIFEST_ELEMENT_READING_H
#define ZANQOB_MANIFEST_ELEMENT_READING_H

#include <string>
#include <utility>
#include <vector>

#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMNode.hpp>

#include "xmlbind/malformed_document_error.h"

namespace zan {

using xercesc::DOMElement;
using xercesc::DOMNode;

// The element expected at `node`: insignificant nodes are skipped first.
// Throws unless an element named exactly `name` (case and prefix included)
// stands there.
const DOMElement* expectElement(const DOMNode* node, const char* name);

// Throws when anything but insignificant nodes is left from `node` on.
void expectNoLeftover(const DOMNode* node);

// target = the attribute's value; an absent attribute is the empty text.
void readAttribute(const DOMElement* element, const char* name, std::string& target);

// Reads items with `readItem` until one fails; the failed item is dropped and
// the node it started on is returned for the next reader of the sequence.
// Only the malformed-document error ends a list: any other exception passes.
template <class Item, class ItemReader>
const DOMNode* readList(std::vector<Item>& list, const DOMNode* node, ItemReader readItem) {
  while (node) {
    Item item{};
    const DOMNode* next;
    try {
      next = readItem(item, node);
    } catch (const xmlbind::MalformedDocumentError&) {
      return node;
    }
    list.push_back(std::move(item));
    node = next;
  }
  return nullptr;
}

// A list element: the element test, its items from its first child, then the
// leftover test.  Returns the element's next sibling.
template <class Item, class ItemReader>
const DOMNode* readListElement(std::vector<Item>& list, const DOMNode* node,
                               const char* name, ItemReader readItem) {
  const DOMElement* element = expectElement(node, name);
  expectNoLeftover(readList(list, element->getFirstChild(), readItem));
  return element->getNextSibling();
}

}  // namespace zan

#endif
