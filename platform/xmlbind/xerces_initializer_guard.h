// Makes sure the XML parser library is initialised while the guard lives.
//
// Initialisation of the parser library is process-wide and not thread-safe,
// and terminating it would invalidate every parser, document and exception
// object still alive on another thread.  So the library is initialised once
// per process, on the first guard, and never terminated by a guard.
#ifndef XMLBIND_XERCES_INITIALIZER_GUARD_H
#define XMLBIND_XERCES_INITIALIZER_GUARD_H

#include "xmlbind/export.h"

namespace xmlbind {

class XMLBIND_API XercesInitializerGuard {
 public:
  // Throws std::runtime_error when the parser library cannot be initialised;
  // a later guard tries again.
  XercesInitializerGuard();
  ~XercesInitializerGuard() = default;
  XercesInitializerGuard(const XercesInitializerGuard&) = delete;
  XercesInitializerGuard& operator=(const XercesInitializerGuard&) = delete;
};

}  // namespace xmlbind

#endif
