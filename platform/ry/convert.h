// Element-wise conversion between the classes that hold plain elements:
// logical, char, double, single and the eight integer classes.
//
// Same class: the bytes are copied unchanged (a logical 2 stays 2).
// Floating to integer or char: nearest, halves away from zero; NaN gives 0;
// beyond the range (infinities too) the nearer end.  Floating to logical: 0
// for +0 and -0, 1 for anything else, NaN included.  Double and single: IEEE
// nearest with ties to even, overflow to an infinity, NaN kept.  Integer or
// char to integer or char: kept when it fits, else the nearer end.  Integer
// to floating: nearest, ties to even.  Integer to logical and logical to
// anything: 0 for zero, else 1.
#ifndef RY_CONVERT_H
#define RY_CONVERT_H

#include "ry/types.h"

#ifdef __cplusplus
extern "C" {
#endif

// True for the classes named above, the ones the conversion takes.
static inline bool ryHoldsPlainElements(ryClassID id) {
  return id == ryLOGICAL_CLASS || id == ryCHAR_CLASS || (id >= ryDOUBLE_CLASS && id <= ryUINT64_CLASS);
}

// Converts `count` elements of `source` (class `sourceClass`) into `target`
// (class `targetClass`); the buffers must not overlap unless the classes are
// equal.  False, with nothing written, when a class has no plain elements.
bool ryConvertBufferToType(void* target, ryClassID targetClass, const void* source,
                           ryClassID sourceClass, size_t count);

#ifdef __cplusplus
}
#endif

#endif
