// Cell and struct arrays.
//
// Both keep their elements in one slot table in the body: a cell array one
// slot per element, a struct array F slots per element, element by element
// (field f of element L is slot f + F x L).  A slot is null until it is set.
// The container owns its elements; setting a slot takes the value over and
// does not free the one it replaces.
#ifndef RY_CELLS_H
#define RY_CELLS_H

#include "ry/types.h"

#ifdef __cplusplus
extern "C" {
#endif

ryArray* ryCreateCellMatrix_730(size_t rows, size_t cols);
ryArray* ryCreateCellArray_730(size_t ndim, const size_t* dims);
// Field names are copied; null, empty or repeated names give null.
ryArray* ryCreateStructMatrix_730(size_t rows, size_t cols, int nfields, const char** names);
ryArray* ryCreateStructArray_730(size_t ndim, const size_t* dims, int nfields,
                                 const char** names);

// Slot access by 0-based slot index, for cell and struct arrays alike.
ryArray* ryGetCell_730(const ryArray* array, size_t index);
// 0 when stored; 1 (nothing taken over) for a bad container or index, or
// when the value holds the container's own data (that would be a cycle).
int rySetCell_730(ryArray* array, size_t index, ryArray* value);

int ryGetNumberOfFields(const ryArray* array);
const char* ryGetFieldNameByNumber(const ryArray* array, int field);
// Field index, or -1.
int ryGetFieldNumber(const ryArray* array, const char* name);
// Adds a field (values null) and gives its index; the existing index when the
// field is there already; -1 on failure.
int ryAddField(ryArray* array, const char* name);

ryArray* ryGetField_730(const ryArray* array, size_t index, const char* name);
ryArray* ryGetFieldByNumber_730(const ryArray* array, size_t index, int field);
// As rySetCell_730, for field `field` of element `index`.
int rySetField_730(ryArray* array, size_t index, const char* name, ryArray* value);
int rySetFieldByNumber_730(ryArray* array, size_t index, int field, ryArray* value);

#ifdef __cplusplus
}
#endif

#endif
