// The empty-content marker: an element read into a nil holds nothing but
// insignificant nodes.
#ifndef XMLBIND_NIL_H
#define XMLBIND_NIL_H

namespace xmlbind {

struct nil {};

}  // namespace xmlbind

#endif
