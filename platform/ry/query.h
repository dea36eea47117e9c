// Queries of class, dimensions, counts and flags.  Null answers 0 / false,
// except ryIsEmpty, for which an absent array is empty.
#ifndef RY_QUERY_H
#define RY_QUERY_H

#include "ry/types.h"

#ifdef __cplusplus
extern "C" {
#endif

ryClassID ryGetClassID(const ryArray* array);
// Lower-case name of the array's class ("double", "cell" ...); "unknown"
// for null and for ids without a name.
const char* ryGetClassName(const ryArray* array);

size_t ryGetNumberOfDimensions_730(const ryArray* array);
const size_t* ryGetDimensions_730(const ryArray* array);
size_t ryGetM(const ryArray* array);
// Columns: the product of every dimension after the first.
size_t ryGetN(const ryArray* array);
size_t ryGetNumberOfElements(const ryArray* array);
// Bytes of one element: 8 for double, 2 for char, 1 for logical, the size of
// a pointer for cell and struct, 0 for classes without data.
size_t ryGetElementSize(const ryArray* array);

bool ryIsEmpty(const ryArray* array);
bool ryIsSparse(const ryArray* array);
// Classes 6 to 15.
bool ryIsNumeric(const ryArray* array);
// Numeric with an imaginary part.
bool ryIsComplex(const ryArray* array);
bool ryIsDouble(const ryArray* array);
bool ryIsChar(const ryArray* array);
bool ryIsLogical(const ryArray* array);
bool ryIsCell(const ryArray* array);
bool ryIsStruct(const ryArray* array);
bool ryIsFunctionHandle(const ryArray* array);

#ifdef __cplusplus
}
#endif

#endif
