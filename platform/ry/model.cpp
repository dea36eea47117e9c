/*
 * Manages arrays as two levels: headers carry the class ids, and a reference-counted body carries
 * the dimensions and buffers. adopt and adoptAs give a finished body its first header, share adds
 * another, and destroy frees the body with the last one. A dying body destroys its slots, so
 * nested arrays go the same way. The size helpers and makeFull prepare bodies and report overflow
 * as failure, while atomic counters and a one-shot flag serve the tests.
 */
#include "ry/model.h"

#include "ry/memory.h"
#include "ry/testing.h"

#include <new>
#include <stdexcept>

namespace {

std::atomic<long> liveHeaders{0};
std::atomic<long> liveBodies{0};
std::atomic<bool> failNextHeader{false};

}  // namespace

namespace ry {

Body::Body() { ++liveBodies; }

Body::~Body() {
  // Half-built bodies come through here too, so null slots and null buffers are expected.
  for (size_t i = 0; i < slotCount && slots; ++i) ryDestroyArray(slots[i]);
  ryFree(slots);
  ryFree(pr);
  ryFree(pi);
  ryFree(ir);
  ryFree(jc);
  --liveBodies;
}

ryArray* Model::adopt(ryClassID id, BodyPtr body) noexcept {
  // exchange clears the flag, so a single creation fails and later ones work. On either null
  // return the BodyPtr still owns the body and frees it.
  if (!body || failNextHeader.exchange(false)) return nullptr;
  ryArray* a = new (std::nothrow) ryArray_tag;
  if (!a) return nullptr;
  ++liveHeaders;
  a->tag_ = id;
  a->secondId_ = id;
  a->body_ = body.release();
  return a;
}

ryArray* Model::adoptAs(const ryArray* pattern, BodyPtr body) noexcept {
  ryArray* a = adopt(pattern->tag_, std::move(body));
  // adopt has set both ids to the tag, but the pattern's second id may differ after a retag.
  if (a) a->secondId_ = pattern->secondId_;
  return a;
}

ryArray* Model::share(const ryArray* from) noexcept {
  if (!from || failNextHeader.exchange(false)) return nullptr;
  ryArray* a = new (std::nothrow) ryArray_tag;
  if (!a) return nullptr;
  ++liveHeaders;
  a->tag_ = from->tag_;
  a->secondId_ = from->secondId_;
  a->body_ = from->body_;
  ++a->body_->refs;
  return a;
}

void Model::destroy(ryArray* a) noexcept {
  if (!a) return;
  // Read before the header is deleted, since the pointer lives in it.
  Body* b = a->body_;
  delete a;
  --liveHeaders;
  if (b && --b->refs == 0) delete b;
}

bool checkedMul(size_t a, size_t b, size_t* out) noexcept {
  // The builtin returns true on overflow and still stores the wrapped product: with a 64-bit
  // size_t, 2^32 times 2^32 leaves 0 in out.
  return !__builtin_mul_overflow(a, b, out);
}

bool checkedAdd(size_t a, size_t b, size_t* out) noexcept {
  return !__builtin_add_overflow(a, b, out);
}

std::vector<size_t> normalisedDims(size_t ndim, const size_t* dims) {
  if (ndim > 0 && !dims) throw std::invalid_argument("null dimension list");
  std::vector<size_t> d(dims, dims + ndim);
  if (d.empty()) d = {0, 0};
  // {5} becomes {5, 1}. The loop below then turns {2, 3, 1, 1} into {2, 3} but keeps {2, 1, 4},
  // whose 1 is not trailing.
  if (d.size() == 1) d.push_back(1);
  while (d.size() > 2 && d.back() == 1) d.pop_back();
  return d;
}

bool elementCount(const std::vector<size_t>& dims, size_t* out) noexcept {
  size_t n = 1;
  for (size_t d : dims)
    if (!checkedMul(n, d, &n)) return false;
  *out = n;
  return true;
}

size_t elementSize(ryClassID id) noexcept {
  switch (id) {
    case ryCELL_CLASS:
    case rySTRUCT_CLASS:
      return sizeof(ryArray*);
    case ryLOGICAL_CLASS:
    case ryINT8_CLASS:
    case ryUINT8_CLASS:
      return 1;
    case ryCHAR_CLASS:
    case ryINT16_CLASS:
    case ryUINT16_CLASS:
      return 2;
    case rySINGLE_CLASS:
    case ryINT32_CLASS:
    case ryUINT32_CLASS:
      return 4;
    case ryDOUBLE_CLASS:
    case ryINT64_CLASS:
    case ryUINT64_CLASS:
      return 8;
    default:
      // Zero tells makeFull to leave the data pointers as they are.
      return 0;
  }
}

bool isNumericClass(ryClassID id) noexcept { return id >= ryDOUBLE_CLASS && id <= ryUINT64_CLASS; }

bool hasElementData(ryClassID id) noexcept {
  return isNumericClass(id) || id == ryLOGICAL_CLASS || id == ryCHAR_CLASS;
}

bool isContainerClass(ryClassID id) noexcept { return id == ryCELL_CLASS || id == rySTRUCT_CLASS; }

void* allocateElements(size_t count, size_t size) noexcept {
  // An empty array still gets room for one element, so a null result means failure, not emptiness.
  return ryCalloc(count ? count : 1, size);
}

ryArray* makeFull(ryClassID id, std::vector<size_t> dims, bool complex) {
  size_t count = 0;
  if (!elementCount(dims, &count)) return nullptr;
  BodyPtr body(new Body);
  body->dims = std::move(dims);
  body->count = count;
  if (size_t size = elementSize(id)) {
    if (!(body->pr = allocateElements(count, size))) return nullptr;
    // If this fails, the body's destructor frees the real part already allocated.
    if (complex && !(body->pi = allocateElements(count, size))) return nullptr;
  }
  return Model::adopt(id, std::move(body));
}

}  // namespace ry

ryClassID ryArray_tag::_get_class_id_non_trivial() const noexcept {
  return secondId_;
}

// Points into the shared body, so it ends with the body, not with this header.
const size_t* ryArray_tag::get_dimensions() const noexcept { return body_->dims.data(); }

extern "C" {

void ryDestroyArray(ryArray* array) { ry::Model::destroy(array); }

void rySetArrayScope(ryArray* array, int scope) {
  if (array) ry::Model::setScope(array, scope);
}

int ryGetArrayScope(const ryArray* array) { return array ? ry::Model::scope(array) : 0; }

long ryLiveHeaderCount(void) { return liveHeaders.load(); }

long ryLiveBodyCount(void) { return liveBodies.load(); }

void ryFailNextCreation(void) { failNextHeader.store(true); }

ryArray* ryCreateTaggedTestArray(int32_t tag, int32_t secondId) {
  ryArray* a = ry::noThrow<ryArray*>(nullptr, [] { return ry::makeFull(ryUNKNOWN_CLASS, {0, 0}, false); });
  if (a) ry::Model::retag(a, tag, secondId);
  return a;
}

}
