// Serialised form of an array: a byte string that rebuilds an identical
// array.  The form is canonical, so identical arrays (ryIsIdentical) give
// identical bytes: a zero is written as +0 and a true logical as 1, all else
// bit for bit; the capacity of a sparse array is not written.
//
// Layout, little-endian: "rysa", u32 version, then one array record:
//   i32 class id, i32 class tag, u8 flags (1 complex, 2 sparse),
//   u64 dimension count, u64 dimensions...;
//   data classes: the real values, then the imaginary ones when complex;
//   sparse: u64 stored count, u64 jc[columns + 1], u64 ir[stored], values;
//   struct: u64 field count, each name as u64 length and bytes;
//   cell and struct: each slot as u8 0 (unset) or 1 and a nested record.
#ifndef RY_SERIALIZE_H
#define RY_SERIALIZE_H

#include "ry/types.h"

#ifdef __cplusplus
extern "C" {
#endif

// The only flag value rySerializeEx knows.
enum { rySERIALIZE_FLAGS = 32 };

// A new 1 x N uint8 array of the N bytes of the form, or null: for a null
// array, an array holding a function handle (a callable pointer never goes
// into bytes), nesting deeper than the reader accepts, or no memory.
ryArray* rySerialize(const ryArray* array);
// The same form; null for any flags but rySERIALIZE_FLAGS.
ryArray* rySerializeEx(const ryArray* array, uint16_t flags);
// The array that `count` bytes hold, or null unless they are exactly one
// well-formed record of a kind this library makes.  Reads untrusted input:
// every length is checked against the bytes left before anything is
// allocated, and a failure leaves nothing allocated.
ryArray* ryDeserialize(const void* bytes, size_t count);

#ifdef __cplusplus
}
#endif

#endif
