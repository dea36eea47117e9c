#include "xmlbind/read_from_dom.h"

#include "xmlbind/xml_str.h"

using xercesc::DOMNode;

namespace xmlbind {

namespace {

bool isCharacterContent(const DOMNode* node);

// An unexpanded entity reference counts as text only when its replacement is.
bool holdsOnlyCharacterContent(const DOMNode* reference) {
  for (const DOMNode* child = reference->getFirstChild(); child;
       child = child->getNextSibling()) {
    if (!isCharacterContent(child)) return false;
  }
  return true;
}

bool isCharacterContent(const DOMNode* node) {
  switch (node->getNodeType()) {
    case DOMNode::ENTITY_REFERENCE_NODE:
      return holdsOnlyCharacterContent(node);
    case DOMNode::TEXT_NODE:
    case DOMNode::CDATA_SECTION_NODE:
    case DOMNode::COMMENT_NODE:
    case DOMNode::PROCESSING_INSTRUCTION_NODE:
      return true;
    default:
      return false;
  }
}

void appendContent(std::u16string& out, const DOMNode* node) {
  switch (node->getNodeType()) {
    case DOMNode::TEXT_NODE:
    case DOMNode::CDATA_SECTION_NODE:
      if (const XMLCh* value = node->getNodeValue()) out += value;
      break;
    case DOMNode::ENTITY_REFERENCE_NODE:
      for (const DOMNode* child = node->getFirstChild(); child;
           child = child->getNextSibling()) {
        appendContent(out, child);
      }
      break;
    default:
      break;
  }
}

}  // namespace

const DOMNode* readFromDOM(std::string& text, const DOMNode* node) {
  std::u16string content;
  for (; node && isCharacterContent(node); node = node->getNextSibling()) {
    appendContent(content, node);
  }
  text = XMLStr(content.c_str()).narrow();
  return node;
}

const DOMNode* readFromDOM(nil&, const DOMNode* node) { return node; }

}  // namespace xmlbind
