/*
 * Parses the text from memory in the constructor and throws when no document element results, so
 * root() can follow its pointers without a check.
 */
#include "dom_snippet.h"

#include <stdexcept>

#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>

using namespace xercesc;

DomSnippet::DomSnippet(const std::string& xml, bool keepEntityReferences)
    : parser_(std::make_unique<XercesDOMParser>()) {
  parser_->setLoadExternalDTD(false);
  parser_->setCreateEntityReferenceNodes(keepEntityReferences);
  // The source refers to the bytes of xml, which stay alive until parse() has returned.
  MemBufInputSource source(reinterpret_cast<const XMLByte*>(xml.data()),
                           xml.size(), "snippet");
  parser_->parse(source);
  if (parser_->getErrorCount() != 0 || !parser_->getDocument() ||
      !parser_->getDocument()->getDocumentElement()) {
    throw std::runtime_error("test snippet does not parse: " + xml);
  }
}

const DOMElement* DomSnippet::root() const {
  return parser_->getDocument()->getDocumentElement();
}
