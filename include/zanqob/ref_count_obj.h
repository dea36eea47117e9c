// Base of every reference-counted object that crosses the C++ array
// interface.  The order of the virtual operations is part of the exported
// interface: hosts reach them through the forwarders below.
#ifndef ZANQOB_REF_COUNT_OBJ_H
#define ZANQOB_REF_COUNT_OBJ_H

#include "zanqob/export.h"

#ifdef __cplusplus
class ref_count_obj {
 public:
  virtual ~ref_count_obj() {}
  virtual int addref() = 0;
  virtual int release() = 0;
};
#else
typedef struct ref_count_obj ref_count_obj;
#endif

// Calls addref / release of the object; the pointer is not tested.
ZANQOB_C_API int ref_count_obj_addref(ref_count_obj* obj);
ZANQOB_C_API int ref_count_obj_release(ref_count_obj* obj);

#endif
