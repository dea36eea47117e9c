// The records of registered type-library descriptions: made zeroed from the
// utility library's allocator, and freed with everything below them.
#ifndef ZANQOB_COMREG_COMPONENT_INFO_RECORDS_H
#define ZANQOB_COMREG_COMPONENT_INFO_RECORDS_H

#include "zanqob/component_info.h"

namespace zan {

// A zeroed record, or null when memory is short.
template <class Record>
Record* newInfoRecord();

// Each frees a whole list, iteratively: a long list from an outside file
// does not deepen the stack.
void freeParams(_PARAM_INFO* list);
void freeMethods(_METHOD_INFO* list);
void freeProperties(_PROPERTY_INFO* list);
void freeInterfaces(_INTERFACE_INFO* list);
void freeClasses(_COCLASS_INFO* list);
void freeTypeLibraries(_TYPELIB_INFO* list);

}  // namespace zan

#endif
