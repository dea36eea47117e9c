// Printing of native arrays through the utility library's ktPrintf, in a
// plain format of our own that no locale changes:
//  - a scalar is one line with leading blanks and a final newline; a matrix
//    one line per row in right-aligned columns; pages of N-d arrays follow
//    a "(:,:,k) =" line each;
//  - whole values print without decimals, others with five significant
//    digits; NaN, Inf and -Inf as such; complex values as "a + bi";
//  - char arrays one UTF-8 line per row; logicals as 0 and 1;
//  - cell elements as "[2x3 double]"; a scalar struct one "name: value"
//    line per field; sparse arrays one "(row,col)  value" line per stored
//    element; function handles as "@name".
#ifndef PLSERVICES_ARRAY_PRINTING_H
#define PLSERVICES_ARRAY_PRINTING_H

#include "ry/types.h"

#ifdef __cplusplus
extern "C" {
#endif

// Prints the array; a non-null name is printed first as a line "name =".
// A null array prints nothing.
void ioPrintArray(const char* name, const ryArray* array);

#ifdef __cplusplus
}
#endif

#endif
