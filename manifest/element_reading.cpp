#include "manifest/element_reading.h"

#include "xmlbind/eat_space.h"
#include "xmlbind/xml_str.h"

using xmlbind::MalformedDocumentError;
using xmlbind::XMLStr;

namespace zan {

const DOMElement* expectElement(const DOMNode* node, const char* name) {
  node = xmlbind::eatSpace(node);
  if (!node || node->getNodeType() != DOMNode::ELEMENT_NODE) throw MalformedDocumentError();
  const auto* element = static_cast<const DOMElement*>(node);
  if (XMLStr(element->getTagName()) != XMLStr(name)) throw MalformedDocumentError();
  return element;
}

void expectNoLeftover(const DOMNode* node) {
  if (xmlbind::eatSpace(node)) throw MalformedDocumentError();
}

void readAttribute(const DOMElement* element, const char* name, std::string& target) {
  target = XMLStr(element->getAttribute(XMLStr(name))).narrow();
}

}  // namespace zan
