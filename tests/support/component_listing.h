// Type-library descriptions as lines, for comparing lookups in tests and in
// their child programs alike.
#ifndef ZAN_TESTS_SUPPORT_COMPONENT_LISTING_H
#define ZAN_TESTS_SUPPORT_COMPONENT_LISTING_H

#include <string>
#include <vector>

#include "zanqob/component_info.h"

namespace zantest {

// "library NAME LIBID M.m" and, with details, "  class NAME CLSID VIPID
// PROGID" and "  interface NAME IID" below it.
inline std::vector<std::string> componentLines(const _TYPELIB_INFO* list) {
  std::vector<std::string> out;
  for (const _TYPELIB_INFO* t = list; t; t = t->next) {
    out.push_back("library " + std::string(t->name) + " " + t->libid + " " +
                  std::to_string(t->major) + "." + std::to_string(t->minor));
    for (const _COCLASS_INFO* c = t->coclasses; c; c = c->next) {
      out.push_back("  class " + std::string(c->name) + " " + c->clsid + " " +
                    c->version_independent_progid + " " + c->progid);
    }
    for (const _INTERFACE_INFO* i = t->interfaces; i; i = i->next) {
      out.push_back("  interface " + std::string(i->name) + " " + i->iid);
    }
  }
  return out;
}

}  // namespace zantest

#endif
