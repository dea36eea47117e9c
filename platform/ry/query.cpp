#include "ry/query.h"

#include "ry/array.h"
#include "ry/model.h"

namespace {

const char* const kClassNames[] = {
    "unknown", "cell",  "struct", "logical", "char",   "void",   "double",
    "single",  "int8",  "uint8",  "int16",   "uint16", "int32",  "uint32",
    "int64",   "uint64", "function", "opaque", "object"};

bool isClass(const ryArray* a, ryClassID id) { return a && a->class_id() == id; }

}  // namespace

extern "C" {

ryClassID ryGetClassID(const ryArray* array) { return array ? array->class_id() : ryUNKNOWN_CLASS; }

const char* ryGetClassName(const ryArray* array) {
  ryClassID id = ryGetClassID(array);
  return id >= 0 && id <= ryOBJECT_CLASS ? kClassNames[id] : kClassNames[0];
}

size_t ryGetNumberOfDimensions_730(const ryArray* array) {
  return array ? ry::Model::body(array)->dims.size() : 0;
}

const size_t* ryGetDimensions_730(const ryArray* array) {
  return array ? array->get_dimensions() : nullptr;
}

size_t ryGetM(const ryArray* array) { return array ? ry::Model::body(array)->dims[0] : 0; }

size_t ryGetN(const ryArray* array) {
  if (!array) return 0;
  const std::vector<size_t>& d = ry::Model::body(array)->dims;
  size_t n = 1;
  for (size_t i = 1; i < d.size(); ++i) n *= d[i];  // no overflow: the count fitted at creation
  return n;
}

size_t ryGetNumberOfElements(const ryArray* array) {
  return array ? ry::Model::body(array)->count : 0;
}

size_t ryGetElementSize(const ryArray* array) {
  return array ? ry::elementSize(array->class_id()) : 0;
}

bool ryIsEmpty(const ryArray* array) { return !array || ry::Model::body(array)->count == 0; }

bool ryIsSparse(const ryArray* array) { return array && ry::Model::body(array)->sparse; }

bool ryIsNumeric(const ryArray* array) { return array && ry::isNumericClass(array->class_id()); }

bool ryIsComplex(const ryArray* array) { return ryIsNumeric(array) && ry::Model::body(array)->pi; }

bool ryIsDouble(const ryArray* array) { return isClass(array, ryDOUBLE_CLASS); }

bool ryIsChar(const ryArray* array) { return isClass(array, ryCHAR_CLASS); }

bool ryIsLogical(const ryArray* array) { return isClass(array, ryLOGICAL_CLASS); }

bool ryIsCell(const ryArray* array) { return isClass(array, ryCELL_CLASS); }

bool ryIsStruct(const ryArray* array) { return isClass(array, rySTRUCT_CLASS); }

bool ryIsFunctionHandle(const ryArray* array) { return isClass(array, ryFUNCTION_CLASS); }

}
