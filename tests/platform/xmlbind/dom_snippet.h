// A parsed XML text for tests of the content readers: owns its parser, and
// with it the document.
#ifndef TESTS_PLATFORM_XMLBIND_DOM_SNIPPET_H
#define TESTS_PLATFORM_XMLBIND_DOM_SNIPPET_H

#include <memory>
#include <string>

#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>

#include "xmlbind/xerces_initializer_guard.h"

class DomSnippet {
 public:
  explicit DomSnippet(const std::string& xml, bool keepEntityReferences = false);
  const xercesc::DOMElement* root() const;
  // The first child of the document element.
  const xercesc::DOMNode* content() const { return root()->getFirstChild(); }

 private:
  xmlbind::XercesInitializerGuard parserLibrary_;
  std::unique_ptr<xercesc::XercesDOMParser> parser_;
};

#endif
