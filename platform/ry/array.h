// The native array and its lifetime.
//
// An array is a small header (class tag, scope) over a reference-counted
// data body.  Shared copies are further headers over the same body, so every
// data pointer (real and imaginary parts, sparse ir/jc, cell and field
// slots) and every reallocation through one header is seen through all.
#ifndef RY_ARRAY_H
#define RY_ARRAY_H

#include "ry/types.h"

#ifdef __cplusplus
namespace ry {
struct Body;
struct Model;
}  // namespace ry

struct ryArray_tag {
  // The class field as the array stores it.  Tags up to 16 are the class id;
  // higher tags resolve through a second id.
  int32_t class_tag() const noexcept { return tag_; }
  ryClassID class_id() const noexcept {
    return tag_ <= 16 ? static_cast<ryClassID>(tag_) : _get_class_id_non_trivial();
  }
  ryClassID _get_class_id_non_trivial() const noexcept;
  // The dimension vector: at least two entries, ryGetNumberOfDimensions_730 long.
  const size_t* get_dimensions() const noexcept;

  ryArray_tag(const ryArray_tag&) = delete;
  ryArray_tag& operator=(const ryArray_tag&) = delete;

 private:
  friend struct ry::Model;
  ryArray_tag() = default;
  ~ryArray_tag() = default;

  int32_t tag_ = 0;
  int32_t secondId_ = 0;
  int32_t scope_ = 1;
  ry::Body* body_ = nullptr;
};
#endif

#ifdef __cplusplus
extern "C" {
#endif

// Frees the header; the body and everything it holds (cell and field
// elements included) go with the last header that shares it.  Null is ignored.
void ryDestroyArray(ryArray* array);

// The scope flag: 1 for a new array; 0 marks an array that a holder keeps
// beyond the call that made it.  The library only records it.
void rySetArrayScope(ryArray* array, int scope);
int ryGetArrayScope(const ryArray* array);

#ifdef __cplusplus
}
#endif

#endif
