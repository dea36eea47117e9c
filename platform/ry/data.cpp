#include "ry/data.h"

#include "ry/model.h"

namespace {

ry::Body* dataBody(const ryArray* a) {
  return a && ry::hasElementData(a->class_id()) ? ry::Model::body(a) : nullptr;
}

}  // namespace

extern "C" {

void* ryGetData(const ryArray* array) {
  if (!array) return nullptr;
  ry::Body* b = ry::Model::body(array);
  return ry::isContainerClass(array->class_id()) ? static_cast<void*>(b->slots) : b->pr;
}

void* ryGetImagData(const ryArray* array) { return array ? ry::Model::body(array)->pi : nullptr; }

double* ryGetPr(const ryArray* array) { return static_cast<double*>(ryGetData(array)); }

double* ryGetPi(const ryArray* array) { return static_cast<double*>(ryGetImagData(array)); }

ryChar* ryGetChars(const ryArray* array) {
  ry::Body* b = dataBody(array);
  return b ? static_cast<ryChar*>(b->pr) : nullptr;
}

// Only a logical array has logicals: the bytes of another class are not
// flags, and reading them as such would take a double's first byte.
ryLogical* ryGetLogicals(const ryArray* array) {
  if (!array || array->class_id() != ryLOGICAL_CLASS) return nullptr;
  ry::Body* b = dataBody(array);
  return b ? static_cast<ryLogical*>(b->pr) : nullptr;
}

void rySetData(ryArray* array, void* buffer) {
  if (ry::Body* b = dataBody(array)) b->pr = buffer;
}

void rySetImagData(ryArray* array, void* buffer) {
  if (ry::Body* b = dataBody(array)) b->pi = buffer;
}

}
