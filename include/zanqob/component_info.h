/* Registered type libraries read back: the versions of one library and,
 * with details, its classes (methods, events, properties) and interfaces.
 * The records are plain linked lists that cross the export boundary; their
 * layout is fixed (offsets are pinned by the library's tests).  Texts are
 * NUL-terminated in their fields; identifiers are braced texts.  Every
 * record comes from the utility library's allocator and is freed only by
 * zanFreeComponentInfo. */
#ifndef ZANQOB_COMPONENT_INFO_H
#define ZANQOB_COMPONENT_INFO_H

#include <stdint.h>

#include "zanqob/export.h"
#include "zanqob/guid.h"

typedef struct _PARAM_INFO {
  char name[256];
  uint16_t type;          /* variant type after removing pointer levels */
  uint16_t flags;         /* in 1, out 2, retval 8, optional 16 ... */
  uint32_t pointer_depth; /* pointer levels removed */
  struct _PARAM_INFO* next;
} _PARAM_INFO;

typedef struct _METHOD_INFO {
  char name[256];
  uint32_t param_count; /* named parameters */
  uint16_t return_type;
  uint32_t return_pointer_depth;
  int32_t dispid;
  char iid[40]; /* the declaring interface */
  _PARAM_INFO* params;
  struct _METHOD_INFO* next;
} _METHOD_INFO;

typedef struct _PROPERTY_INFO {
  char name[256];
  int32_t dispid;
  char iid[40];
  _METHOD_INFO* getter;
  _METHOD_INFO* setter; /* put or put by reference */
  struct _PROPERTY_INFO* next;
} _PROPERTY_INFO;

typedef struct _INTERFACE_INFO {
  char name[256];
  char iid[40];
  char libid[40];
  uint16_t major;
  uint16_t minor;
  struct _INTERFACE_INFO* next;
} _INTERFACE_INFO;

typedef struct _COCLASS_INFO {
  char name[256];
  char server_path[512];
  char progid[256];
  char version_independent_progid[256];
  char clsid[40];
  char libid[40];
  uint16_t major;
  uint16_t minor;
  _METHOD_INFO* methods;       /* of the non-source interface */
  _METHOD_INFO* events;        /* of the source interface */
  _PROPERTY_INFO* properties;  /* of the non-source interface */
  struct _COCLASS_INFO* next;
} _COCLASS_INFO;

typedef struct _TYPELIB_INFO {
  char name[256];
  char libid[40];
  uint16_t major;
  uint16_t minor;
  char path[512]; /* the 64-bit library file */
  _COCLASS_INFO* coclasses;    /* details only */
  _INTERFACE_INFO* interfaces; /* details only */
  struct _TYPELIB_INFO* next;
} _TYPELIB_INFO;

/* The registered versions of the library `libid` (a braced text of at most
 * 39 characters): with `major` at least 1 the version major.minor, with 0
 * the highest by both numbers, with a negative major every one; versions
 * of major 0 are never reported.  `details` non-zero also loads each
 * library file.  S_OK with a null list when no version is selected;
 * E_INVALIDARG for a null or too long text or a null output; E_FAIL when
 * the library is not registered or a selected version cannot be read;
 * E_OUTOFMEMORY. */
ZANQOB_C_API HRESULT zanGetLIBIDInfo(const char* libid, int major, int minor, int details,
                                     _TYPELIB_INFO** info) ZANQOB_NOEXCEPT;

/* Frees a list and all that hangs from it; the slot becomes null.  A null
 * slot or list does nothing. */
ZANQOB_C_API void zanFreeComponentInfo(_TYPELIB_INFO** info) ZANQOB_NOEXCEPT;

#endif
