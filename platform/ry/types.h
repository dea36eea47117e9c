// Basic types of the native array library: the array handle, class ids,
// element types and the gateway form of native functions.
//
// Conventions of the C interface (all headers under ry/):
//  1. Every function has C linkage and never lets an exception out, except
//     the interpreter-error raises of ry/error.h, which throw by design.
//  2. A creation or copy returns a new array that belongs to the caller, or
//     null when it cannot be made (bad arguments, a size that overflows, no
//     memory).  The caller gives it back with ryDestroyArray.
//  3. Queries accept null and answer 0, null or false for it.
//  4. Data buffers handed to an array (rySetData and friends) come from
//     ryCalloc / ryRealloc; the array takes them over.
#ifndef RY_TYPES_H
#define RY_TYPES_H

#include <stddef.h>
#include <stdint.h>
#ifndef __cplusplus
#include <stdbool.h>
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef struct ryArray_tag ryArray;

// Class ids travel as 32-bit integers.
typedef int32_t ryClassID;
enum {
  ryUNKNOWN_CLASS = 0,
  ryCELL_CLASS = 1,
  rySTRUCT_CLASS = 2,
  ryLOGICAL_CLASS = 3,
  ryCHAR_CLASS = 4,
  ryVOID_CLASS = 5,
  ryDOUBLE_CLASS = 6,
  rySINGLE_CLASS = 7,
  ryINT8_CLASS = 8,
  ryUINT8_CLASS = 9,
  ryINT16_CLASS = 10,
  ryUINT16_CLASS = 11,
  ryINT32_CLASS = 12,
  ryUINT32_CLASS = 13,
  ryINT64_CLASS = 14,
  ryUINT64_CLASS = 15,
  ryFUNCTION_CLASS = 16,
  ryOPAQUE_CLASS = 17,
  ryOBJECT_CLASS = 18
};

// 0 is real; any other value asks for an imaginary part.
typedef int32_t ryComplexity;
enum { ryREAL = 0, ryCOMPLEX = 1 };

typedef double ryDouble;
typedef float rySingle;
typedef int8_t ryInt8;
typedef uint8_t ryUint8;
typedef int16_t ryInt16;
typedef uint16_t ryUint16;
typedef int32_t ryInt32;
typedef uint32_t ryUint32;
typedef int64_t ryInt64;
typedef uint64_t ryUint64;
#ifdef __cplusplus
typedef char16_t ryChar;  // one UTF-16 code unit
#else
typedef uint16_t ryChar;
#endif
typedef uint8_t ryLogical;  // one byte; any non-zero value is true and kept as given

// A native function in the interpreter's calling form.
typedef void (*ryGatewayFunction)(int nlhs, ryArray* plhs[], int nrhs, const ryArray* prhs[]);

#ifdef __cplusplus
}
#endif

#endif
