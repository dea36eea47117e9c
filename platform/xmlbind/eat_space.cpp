#include "xmlbind/eat_space.h"

using xercesc::DOMNode;

namespace xmlbind {

namespace {

bool isXmlSpace(XMLCh c) {
  return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

bool isSpaceOnly(const XMLCh* text) {
  if (!text) return true;
  for (; *text; ++text) {
    if (!isXmlSpace(*text)) return false;
  }
  return true;
}

}  // namespace

bool isInsignificant(const DOMNode* node) {
  switch (node->getNodeType()) {
    case DOMNode::TEXT_NODE:
      return isSpaceOnly(node->getNodeValue());
    case DOMNode::COMMENT_NODE:
    case DOMNode::PROCESSING_INSTRUCTION_NODE:
      return true;
    default:
      return false;
  }
}

const DOMNode* eatSpace(const DOMNode* node) {
  while (node && isInsignificant(node)) node = node->getNextSibling();
  return node;
}

}  // namespace xmlbind
