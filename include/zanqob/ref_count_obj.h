// Base of every reference-counted object that crosses the C++ array
// interface.  The order of the virtual operations is part of the exported
// interface (hosts compiled against it reach them by position), so
// operations are never reordered or inserted; new ones go to the end of a
// derived interface.
#ifndef ZANQOB_REF_COUNT_OBJ_H
#define ZANQOB_REF_COUNT_OBJ_H

#include "zanqob/export.h"

#ifdef __cplusplus
class ref_count_obj {
 public:
  virtual ~ref_count_obj() {}
  // Adds a reference; returns the count after the increment.
  virtual int addref() = 0;
  // Drops a reference; returns the count after the decrement, 0 when the
  // object destroyed itself.
  virtual int release() = 0;
};
#else
typedef struct ref_count_obj ref_count_obj;
#endif

/* Call addref / release of the object; the pointer is not tested. */
ZANQOB_C_API int ref_count_obj_addref(ref_count_obj* obj) ZANQOB_NOEXCEPT;
ZANQOB_C_API int ref_count_obj_release(ref_count_obj* obj) ZANQOB_NOEXCEPT;

#endif
