// Writing the serialised form.  The form is measured in a first pass and
// written into an array of exactly that size in a second.
#include <cstring>
#include <stdexcept>

#include "ry/model.h"
#include "ry/serial_format.h"
#include "ry/serialize.h"

namespace {

using namespace ry::serial;

static_assert(sizeof(size_t) == sizeof(std::uint64_t), "sizes are written as u64");

// Why an array gives no form.
struct Refused {};

// Counts the bytes of the form, or writes them when it has a buffer.
class Sink {
 public:
  explicit Sink(unsigned char* out) : out_(out) {}

  size_t size() const { return n_; }

  void bytes(const void* p, size_t n) {
    if (out_ && n) std::memcpy(out_ + n_, p, n);
    advance(n);
  }

  template <class T>
  void value(T v) {
    bytes(&v, sizeof v);
  }

  // `count` values of a data class, canonical: a zero of either sign as +0,
  // any true logical as 1.
  void values(ryClassID id, const void* p, size_t count) {
    size_t n = 0;
    if (!ry::checkedMul(count, ry::elementSize(id), &n)) throw Refused{};
    if (out_ && n) {
      unsigned char* to = out_ + n_;
      switch (id) {
        case ryDOUBLE_CLASS:
          canonicalZeros<std::uint64_t>(to, p, count);
          break;
        case rySINGLE_CLASS:
          canonicalZeros<std::uint32_t>(to, p, count);
          break;
        case ryLOGICAL_CLASS:
          canonicalTruth(to, p, count);
          break;
        default:
          std::memcpy(to, p, n);
      }
    }
    advance(n);
  }

 private:
  void advance(size_t n) {
    if (!ry::checkedAdd(n_, n, &n_)) throw Refused{};
  }

  // Only the sign bit set is -0; NaNs and everything else keep their bits.
  template <class W>
  static void canonicalZeros(unsigned char* to, const void* from, size_t count) {
    const W negativeZero = W{1} << (sizeof(W) * 8 - 1);
    const W* w = static_cast<const W*>(from);
    for (size_t i = 0; i < count; ++i) {
      W bits = w[i] == negativeZero ? W{0} : w[i];
      std::memcpy(to + i * sizeof(W), &bits, sizeof(W));
    }
  }

  static void canonicalTruth(unsigned char* to, const void* from, size_t count) {
    const ryLogical* l = static_cast<const ryLogical*>(from);
    for (size_t i = 0; i < count; ++i) to[i] = l[i] != 0;
  }

  unsigned char* out_;
  size_t n_ = 0;
};

void record(Sink& sink, const ryArray* a, int depth);

void sparseData(Sink& sink, ryClassID id, const ry::Body& b, bool complex) {
  size_t cols = b.dims[1];
  if (!b.jc || !b.ir || !b.pr) throw Refused{};
  size_t stored = b.jc[cols];
  if (stored > b.nzmax) throw Refused{};
  sink.value<std::uint64_t>(stored);
  sink.values(ryUINT64_CLASS, b.jc, cols + 1);
  sink.values(ryUINT64_CLASS, b.ir, stored);
  sink.values(id, b.pr, stored);
  if (complex) sink.values(id, b.pi, stored);
}

void fullData(Sink& sink, ryClassID id, const ry::Body& b, bool complex) {
  if (b.count && !b.pr) throw Refused{};
  sink.values(id, b.pr, b.count);
  if (complex) sink.values(id, b.pi, b.count);
}

void containerData(Sink& sink, ryClassID id, const ry::Body& b, int depth) {
  if (id == rySTRUCT_CLASS) {
    sink.value<std::uint64_t>(b.fields.size());
    for (const std::string& name : b.fields) {
      sink.value<std::uint64_t>(name.size());
      sink.bytes(name.data(), name.size());
    }
  }
  for (size_t i = 0; i < b.slotCount; ++i) {
    const ryArray* element = b.slots ? b.slots[i] : nullptr;
    sink.value<std::uint8_t>(element ? 1 : 0);
    if (element) record(sink, element, depth + 1);
  }
}

void record(Sink& sink, const ryArray* a, int depth) {
  ryClassID id = a->class_id();
  if (depth > kMaxDepth || id == ryFUNCTION_CLASS) throw Refused{};
  const ry::Body& b = *ry::Model::body(a);
  bool complex = b.pi && ry::hasElementData(id);
  std::uint8_t flags = (complex ? kComplexFlag : 0) | (b.sparse ? kSparseFlag : 0);
  sink.value<std::int32_t>(id);
  sink.value<std::int32_t>(a->class_tag());
  sink.value<std::uint8_t>(flags);
  sink.value<std::uint64_t>(b.dims.size());
  sink.values(ryUINT64_CLASS, b.dims.data(), b.dims.size());
  if (b.sparse)
    sparseData(sink, id, b, complex);
  else if (ry::hasElementData(id))
    fullData(sink, id, b, complex);
  else if (ry::isContainerClass(id))
    containerData(sink, id, b, depth);
}

void form(Sink& sink, const ryArray* a) {
  sink.bytes(kMagic, sizeof kMagic);
  sink.value<std::uint32_t>(kVersion);
  record(sink, a, 0);
}

ryArray* serialize(const ryArray* a) {
  Sink measure(nullptr);
  form(measure, a);
  ry::ArrayPtr out(ry::makeFull(ryUINT8_CLASS, {1, measure.size()}, false));
  if (!out) return nullptr;
  Sink write(static_cast<unsigned char*>(ry::Model::body(out.get())->pr));
  form(write, a);
  return out.release();
}

}  // namespace

extern "C" {

ryArray* rySerialize(const ryArray* array) {
  if (!array) return nullptr;
  return ry::noThrow<ryArray*>(nullptr, [&] { return serialize(array); });
}

ryArray* rySerializeEx(const ryArray* array, uint16_t flags) {
  return flags == rySERIALIZE_FLAGS ? rySerialize(array) : nullptr;
}
}
