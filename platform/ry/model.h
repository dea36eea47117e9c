// Inside the library only: the data body behind array headers and the
// helpers that every part of the library builds arrays with.
#ifndef RY_MODEL_H
#define RY_MODEL_H

#include "ry/array.h"

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace ry {

// Everything that sharers of one array see alike.  The body owns its
// buffers (from ryCalloc / ryRealloc) and the element arrays in its slots.
struct Body {
  Body();
  ~Body();
  Body(const Body&) = delete;
  Body& operator=(const Body&) = delete;

  std::atomic<long> refs{1};
  std::vector<size_t> dims;  // at least two entries
  size_t count = 0;          // product of dims
  void* pr = nullptr;
  void* pi = nullptr;
  bool sparse = false;
  size_t* ir = nullptr;
  size_t* jc = nullptr;
  size_t nzmax = 0;
  ryArray** slots = nullptr;  // cell elements, or struct field values
  size_t slotCount = 0;
  std::vector<std::string> fields;
  ryGatewayFunction function = nullptr;
};

using BodyPtr = std::unique_ptr<Body>;

// An array destroyed with its owner unless released.
struct DestroyArray {
  void operator()(ryArray* a) const noexcept { ryDestroyArray(a); }
};
using ArrayPtr = std::unique_ptr<ryArray, DestroyArray>;

// The one friend of ryArray_tag: makes, reads and frees headers.
struct Model {
  // A new header over the body, taking it over; null (body freed) when the
  // header cannot be made.
  static ryArray* adopt(ryClassID id, BodyPtr body) noexcept;
  // The same with the class tag and second id of `pattern`.
  static ryArray* adoptAs(const ryArray* pattern, BodyPtr body) noexcept;
  // A new header sharing a's body.
  static ryArray* share(const ryArray* a) noexcept;
  // Sets the stored class tag and second id (test hook only).
  static void retag(ryArray* a, int32_t tag, int32_t secondId) noexcept {
    a->tag_ = tag;
    a->secondId_ = secondId;
  }
  static void destroy(ryArray* a) noexcept;

  static Body* body(const ryArray* a) noexcept { return a ? a->body_ : nullptr; }
  static void setScope(ryArray* a, int scope) noexcept { a->scope_ = scope; }
  static int scope(const ryArray* a) noexcept { return a->scope_; }
};

// Runs f(); any exception gives `failure`.  Used at every export that can
// allocate, so nothing but a result leaves the library.
template <class R, class F>
R noThrow(R failure, F&& f) noexcept {
  try {
    return f();
  } catch (...) {
    return failure;
  }
}

bool checkedMul(size_t a, size_t b, size_t* out) noexcept;
bool checkedAdd(size_t a, size_t b, size_t* out) noexcept;

// The dimension rule of the creation functions (see ry/create.h); throws
// std::invalid_argument for a null list with a non-zero count.
std::vector<size_t> normalisedDims(size_t ndim, const size_t* dims);
// Product of the dimensions; false on overflow.
bool elementCount(const std::vector<size_t>& dims, size_t* out) noexcept;

size_t elementSize(ryClassID id) noexcept;
bool isNumericClass(ryClassID id) noexcept;
// Classes whose elements are bytes in pr (and pi).
bool hasElementData(ryClassID id) noexcept;
bool isContainerClass(ryClassID id) noexcept;

// Zero-filled room for max(count, 1) elements of `size` bytes; null on
// overflow or when memory is short.
void* allocateElements(size_t count, size_t size) noexcept;

// Room for `count` elements (at least one byte) that the caller overwrites
// whole: not zero-filled, and possibly a large buffer freed earlier.  Null
// on overflow or when memory is short.
void* allocateForOverwrite(size_t count, size_t size) noexcept;

// A full (not sparse) array with zero-filled data, or null.
ryArray* makeFull(ryClassID id, std::vector<size_t> dims, bool complex);

}  // namespace ry

#endif
