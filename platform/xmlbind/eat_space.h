// Skipping of insignificant nodes along a sibling chain.
#ifndef XMLBIND_EAT_SPACE_H
#define XMLBIND_EAT_SPACE_H

#include <xercesc/dom/DOMNode.hpp>

#include "xmlbind/export.h"

namespace xmlbind {

// The first node at or after `node` along the sibling chain that is not
// insignificant, or null.  Insignificant are text nodes made only of XML
// white space (space, tab, carriage return, line feed), comments and
// processing instructions.  A CDATA section is always significant.
XMLBIND_API const xercesc::DOMNode* eatSpace(const xercesc::DOMNode* node);

// True for a node that eatSpace passes over.
XMLBIND_API bool isInsignificant(const xercesc::DOMNode* node);

}  // namespace xmlbind

#endif
