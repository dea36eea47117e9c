// Reading of an element's content, starting at its first child.  Each
// overload returns the node after what it consumed, from which the caller
// checks for leftover content.
#ifndef XMLBIND_READ_FROM_DOM_H
#define XMLBIND_READ_FROM_DOM_H

#include <string>

#include <xercesc/dom/DOMNode.hpp>

#include "xmlbind/export.h"
#include "xmlbind/nil.h"

namespace xmlbind {

// Character content: the run of text nodes, CDATA sections and entity
// references that starts at `node`, joined and converted to UTF-8 exactly as
// written (nothing is trimmed).  Comments and processing instructions inside
// the run are passed over.  An element ends the run.
XMLBIND_API const xercesc::DOMNode* readFromDOM(std::string& text,
                                                const xercesc::DOMNode* node);

// Empty content: consumes nothing.
XMLBIND_API const xercesc::DOMNode* readFromDOM(nil& content,
                                                const xercesc::DOMNode* node);

}  // namespace xmlbind

#endif
