#include "comreg/component_info_records.h"

#include <cstddef>
#include <cstring>

#include "kit/allocator.h"

// The layout crosses the export boundary: natural alignment on this target
// gives the fixed offsets.
static_assert(sizeof(_PARAM_INFO) == 272 && offsetof(_PARAM_INFO, pointer_depth) == 260 &&
              offsetof(_PARAM_INFO, next) == 264);
static_assert(sizeof(_METHOD_INFO) == 328 && offsetof(_METHOD_INFO, return_pointer_depth) == 264 &&
              offsetof(_METHOD_INFO, iid) == 272 && offsetof(_METHOD_INFO, params) == 312);
static_assert(sizeof(_PROPERTY_INFO) == 328 && offsetof(_PROPERTY_INFO, getter) == 304);
static_assert(sizeof(_INTERFACE_INFO) == 352 && offsetof(_INTERFACE_INFO, next) == 344);
static_assert(sizeof(_COCLASS_INFO) == 1400 && offsetof(_COCLASS_INFO, methods) == 1368);
static_assert(sizeof(_TYPELIB_INFO) == 840 && offsetof(_TYPELIB_INFO, path) == 300 &&
              offsetof(_TYPELIB_INFO, coclasses) == 816);

namespace zan {

template <class Record>
Record* newInfoRecord() {
  void* block = ktMalloc(sizeof(Record));
  if (block) std::memset(block, 0, sizeof(Record));
  return static_cast<Record*>(block);
}

template _PARAM_INFO* newInfoRecord<_PARAM_INFO>();
template _METHOD_INFO* newInfoRecord<_METHOD_INFO>();
template _PROPERTY_INFO* newInfoRecord<_PROPERTY_INFO>();
template _INTERFACE_INFO* newInfoRecord<_INTERFACE_INFO>();
template _COCLASS_INFO* newInfoRecord<_COCLASS_INFO>();
template _TYPELIB_INFO* newInfoRecord<_TYPELIB_INFO>();

namespace {

// Frees each record of a list after `each` has freed what hangs from it.
template <class Record, class Each>
void freeList(Record* list, Each each) {
  while (list) {
    Record* next = list->next;
    each(*list);
    ktFree(list);
    list = next;
  }
}

}  // namespace

void freeParams(_PARAM_INFO* list) {
  freeList(list, [](_PARAM_INFO&) {});
}

void freeMethods(_METHOD_INFO* list) {
  freeList(list, [](_METHOD_INFO& m) { freeParams(m.params); });
}

void freeProperties(_PROPERTY_INFO* list) {
  freeList(list, [](_PROPERTY_INFO& p) {
    freeMethods(p.getter);
    freeMethods(p.setter);
  });
}

void freeInterfaces(_INTERFACE_INFO* list) {
  freeList(list, [](_INTERFACE_INFO&) {});
}

void freeClasses(_COCLASS_INFO* list) {
  freeList(list, [](_COCLASS_INFO& c) {
    freeMethods(c.methods);
    freeMethods(c.events);
    freeProperties(c.properties);
  });
}

void freeTypeLibraries(_TYPELIB_INFO* list) {
  freeList(list, [](_TYPELIB_INFO& t) {
    freeClasses(t.coclasses);
    freeInterfaces(t.interfaces);
  });
}

}  // namespace zan
