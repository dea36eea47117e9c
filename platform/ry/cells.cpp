#include "ry/cells.h"

#include "ry/memory.h"
#include "ry/model.h"
#include "ry/query.h"

#include <cstring>
#include <set>
#include <string>

namespace {

ryArray* container(ryClassID id, std::vector<size_t> dims, std::vector<std::string> fields) {
  size_t count = 0, slots = 0;
  size_t perElement = id == rySTRUCT_CLASS ? fields.size() : 1;
  if (!ry::elementCount(dims, &count) || !ry::checkedMul(count, perElement, &slots)) return nullptr;
  ry::BodyPtr body(new ry::Body);
  body->dims = std::move(dims);
  body->count = count;
  body->fields = std::move(fields);
  body->slots = static_cast<ryArray**>(ry::allocateElements(slots, sizeof(ryArray*)));
  if (!body->slots) return nullptr;
  body->slotCount = slots;
  return ry::Model::adopt(id, std::move(body));
}

// Field names must be present, non-empty and distinct.
bool fieldNames(int nfields, const char** names, std::vector<std::string>* out) {
  if (nfields < 0 || (nfields > 0 && !names)) return false;
  std::set<std::string> seen;
  for (int i = 0; i < nfields; ++i) {
    if (!names[i] || !*names[i] || !seen.insert(names[i]).second) return false;
    out->emplace_back(names[i]);
  }
  return true;
}

ryArray* structArray(std::vector<size_t> dims, int nfields, const char** names) {
  std::vector<std::string> fields;
  if (!fieldNames(nfields, names, &fields)) return nullptr;
  return container(rySTRUCT_CLASS, std::move(dims), std::move(fields));
}

ry::Body* containerBody(const ryArray* a) {
  return a && ry::isContainerClass(a->class_id()) ? ry::Model::body(a) : nullptr;
}

ry::Body* structBody(const ryArray* a) {
  return a && a->class_id() == rySTRUCT_CLASS ? ry::Model::body(a) : nullptr;
}

// True when storing value into a container with this body would make the
// body reachable from itself.
bool reaches(const ryArray* value, const ry::Body* body) {
  const ry::Body* b = containerBody(value);
  if (!b) return false;
  if (b == body) return true;
  for (size_t i = 0; i < b->slotCount; ++i)
    if (reaches(b->slots[i], body)) return true;
  return false;
}

// Slot of field f of element index, or false when either is out of range.
bool fieldSlot(const ry::Body* b, size_t index, int field, size_t* slot) {
  if (!b || field < 0 || static_cast<size_t>(field) >= b->fields.size() || index >= b->count)
    return false;
  *slot = static_cast<size_t>(field) + b->fields.size() * index;
  return true;
}

int addField(ryArray* a, const char* name) {
  ry::Body* b = structBody(a);
  if (!b || !name || !*name) return -1;
  int existing = ryGetFieldNumber(a, name);
  if (existing >= 0) return existing;
  size_t f = b->fields.size(), slots = 0;
  if (f >= static_cast<size_t>(INT32_MAX) || !ry::checkedMul(b->count, f + 1, &slots)) return -1;
  auto* table = static_cast<ryArray**>(ry::allocateElements(slots, sizeof(ryArray*)));
  if (!table) return -1;
  try {
    b->fields.emplace_back(name);
  } catch (...) {
    ryFree(table);
    return -1;
  }
  for (size_t e = 0; e < b->count; ++e)
    for (size_t i = 0; i < f; ++i) table[i + (f + 1) * e] = b->slots[i + f * e];
  ryFree(b->slots);
  b->slots = table;
  b->slotCount = slots;
  return static_cast<int>(f);
}

}  // namespace

extern "C" {

ryArray* ryCreateCellMatrix_730(size_t rows, size_t cols) {
  return ry::noThrow<ryArray*>(nullptr, [&] { return container(ryCELL_CLASS, {rows, cols}, {}); });
}

ryArray* ryCreateCellArray_730(size_t ndim, const size_t* dims) {
  return ry::noThrow<ryArray*>(
      nullptr, [&] { return container(ryCELL_CLASS, ry::normalisedDims(ndim, dims), {}); });
}

ryArray* ryCreateStructMatrix_730(size_t rows, size_t cols, int nfields, const char** names) {
  return ry::noThrow<ryArray*>(nullptr, [&] { return structArray({rows, cols}, nfields, names); });
}

ryArray* ryCreateStructArray_730(size_t ndim, const size_t* dims, int nfields,
                                 const char** names) {
  return ry::noThrow<ryArray*>(
      nullptr, [&] { return structArray(ry::normalisedDims(ndim, dims), nfields, names); });
}

ryArray* ryGetCell_730(const ryArray* array, size_t index) {
  ry::Body* b = containerBody(array);
  return b && index < b->slotCount ? b->slots[index] : nullptr;
}

int rySetCell_730(ryArray* array, size_t index, ryArray* value) {
  ry::Body* b = containerBody(array);
  if (!b || index >= b->slotCount || reaches(value, b)) return 1;
  b->slots[index] = value;
  return 0;
}

int ryGetNumberOfFields(const ryArray* array) {
  ry::Body* b = structBody(array);
  return b ? static_cast<int>(b->fields.size()) : 0;
}

const char* ryGetFieldNameByNumber(const ryArray* array, int field) {
  ry::Body* b = structBody(array);
  if (!b || field < 0 || static_cast<size_t>(field) >= b->fields.size()) return nullptr;
  return b->fields[static_cast<size_t>(field)].c_str();
}

int ryGetFieldNumber(const ryArray* array, const char* name) {
  ry::Body* b = structBody(array);
  if (!b || !name) return -1;
  for (size_t i = 0; i < b->fields.size(); ++i)
    if (b->fields[i] == name) return static_cast<int>(i);
  return -1;
}

int ryAddField(ryArray* array, const char* name) { return addField(array, name); }

ryArray* ryGetField_730(const ryArray* array, size_t index, const char* name) {
  return ryGetFieldByNumber_730(array, index, ryGetFieldNumber(array, name));
}

ryArray* ryGetFieldByNumber_730(const ryArray* array, size_t index, int field) {
  size_t slot = 0;
  ry::Body* b = structBody(array);
  return fieldSlot(b, index, field, &slot) ? b->slots[slot] : nullptr;
}

int rySetField_730(ryArray* array, size_t index, const char* name, ryArray* value) {
  return rySetFieldByNumber_730(array, index, ryGetFieldNumber(array, name), value);
}

int rySetFieldByNumber_730(ryArray* array, size_t index, int field, ryArray* value) {
  size_t slot = 0;
  if (!fieldSlot(structBody(array), index, field, &slot)) return 1;
  return rySetCell_730(array, slot, value);
}

}
