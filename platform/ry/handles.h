// Function handles over native functions.
#ifndef RY_HANDLES_H
#define RY_HANDLES_H

#include "ry/types.h"

#ifdef __cplusplus
extern "C" {
#endif

// Five pointer-size words registered once by the runtime support library.
typedef struct ryFunctionHandleTable {
  void* reserved0;
  void* reserved1;
  bool (*is_valid)(const void* handle);
  const char* (*name)(const void* handle);
  void* (*context)(const void* handle);
} ryFunctionHandleTable;

// Copies the table.  True when it has its three callbacks; a null table
// clears the registration and gives false.
bool ryFunctionHandleRegistration(const ryFunctionHandleTable* table);
// A 1 x 1 function-handle array (class 16) over fn; null without a
// registration or for a null fn.
ryArray* ryCreateSimpleFunctionHandle(ryGatewayFunction fn);
// The native function behind a function-handle array, or null.
ryGatewayFunction ryGetFunctionHandleFunction(const ryArray* array);
// The registered table's name for a function-handle array; null when the
// array is none or nothing is registered.
const char* ryGetFunctionHandleName(const ryArray* array);

#ifdef __cplusplus
}
#endif

#endif
