// Shared by the tests of array lists and the calls that use them: double
// scalar handles, their counts, and a list's entries as a short text.
#ifndef ZAN_TESTS_ARRAY_ARRAY_LIST_SUPPORT_H
#define ZAN_TESTS_ARRAY_ARRAY_LIST_SUPPORT_H

#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <string>
#include <vector>

#include "array/array_access.h"
#include "array/array_reference.h"
#include "array_test_support.h"
#include "ry/ry.h"
#include "ry/testing.h"
#include "zanqob/array_buffer.h"
#include "zanqob/array_creation.h"

using List = std::unique_ptr<array_buffer, HandleRelease>;

inline array_ref* scalar(double v) {
  array_ref* h = nullptr;
  EXPECT_EQ(zanGetScalarDouble(&h, v, 0, 0), 0);
  return h;
}

// The count a handle holds, read without changing it.
inline int refsOf(array_ref* h) {
  int n = h->addref() - 1;
  h->release();
  return n;
}

// "v" for a double scalar, "[]" for an empty array of class 0.
inline std::string shown(array_ref* h) {
  if (!h) return "null";
  ArrayAccess access(h);
  const ryArray* a = access.array();
  if (ryIsDouble(a) && ryGetNumberOfElements(a) == 1) {
    return std::to_string(static_cast<int>(ryGetPr(a)[0]));
  }
  if (ryGetClassID(a) == ryUNKNOWN_CLASS && ryIsEmpty(a)) return "[]";
  return "?";
}

// The entries as "1 [] 3", read through get (which fills empty ones).
inline std::string contents(array_buffer* list) {
  std::string out;
  for (size_t i = 1; i <= list->size(); ++i) {
    Handle h(list->get(i));
    out += (i > 1 ? " " : "") + shown(h.get());
  }
  return out;
}

// A handle over a double scalar whose native array, the first time it is
// handed out for an access, is followed by a failing array creation: the
// shared copy that a list makes of it.
// No field of its own: the pool gives it an ArrayRef's block.
class CopyFailingHandle final : public ArrayRef {
 public:
  static CopyFailingHandle* make(double v) { return new (std::nothrow) CopyFailingHandle(v); }
  void get_native_array(ryArray** array, int* owned) override {
    ArrayRef::get_native_array(array, owned);
    if (!armed) ryFailNextCreation();
    armed = true;
  }

 private:
  explicit CopyFailingHandle(double v) : ArrayRef(ryCreateDoubleScalar(v), false) { armed = false; }
  ~CopyFailingHandle() override = default;
  static inline bool armed = false;
};
static_assert(sizeof(CopyFailingHandle) == sizeof(ArrayRef), "pool blocks are sized as ArrayRef");

// A list of the given entries, the list holding the only references.
inline List listOf(const std::vector<array_ref*>& entries) {
  array_buffer* list = nullptr;
  EXPECT_EQ(zancppGetArrayBuffer(&list, 0), 0);
  for (array_ref* h : entries) {
    EXPECT_EQ(list->add(h), 0);
    if (h) h->release();
  }
  return List(list);
}

// A list of n entries holding the scalars 1..n.
inline List listOf(size_t n) {
  std::vector<array_ref*> entries;
  for (size_t i = 1; i <= n; ++i) entries.push_back(scalar(static_cast<double>(i)));
  return listOf(entries);
}

#endif
