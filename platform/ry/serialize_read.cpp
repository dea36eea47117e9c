// Reading the serialised form.  The bytes come from outside: every count is
// checked against the bytes left before anything is allocated, and whatever
// was built is destroyed when the input turns out malformed.
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ry/cells.h"
#include "ry/model.h"
#include "ry/serial_format.h"
#include "ry/serialize.h"
#include "ry/sparse.h"

namespace {

using namespace ry::serial;

struct Malformed {};

void need(bool ok) {
  if (!ok) throw Malformed{};
}

using Owned = ry::ArrayPtr;

class Reader {
 public:
  Reader(const void* bytes, size_t count)
      : p_(static_cast<const unsigned char*>(bytes)), left_(count) {}

  size_t left() const { return left_; }

  const unsigned char* take(size_t n) {
    need(n <= left_);
    const unsigned char* at = p_;
    p_ += n;
    left_ -= n;
    return at;
  }

  template <class T>
  T value() {
    T v;
    std::memcpy(&v, take(sizeof v), sizeof v);
    return v;
  }

  // `count` items of `size` bytes, known to fit before they are read.
  void items(void* to, size_t count, size_t size) {
    size_t n = 0;
    need(ry::checkedMul(count, size, &n) && n <= left_);
    if (n) std::memcpy(to, take(n), n);
  }

  // True when `count` items of at least `size` bytes each can still follow.
  bool room(size_t count, size_t size) const {
    size_t n = 0;
    return ry::checkedMul(count, size, &n) && n <= left_;
  }

 private:
  const unsigned char* p_;
  size_t left_;
};

Owned record(Reader& r, int depth);

struct Header {
  ryClassID id;
  bool complex;
  bool sparse;
  std::vector<size_t> dims;
  size_t count;
};

// The classes this library makes arrays of; a function handle never has a
// form.
bool knownClass(ryClassID id) {
  return id >= ryUNKNOWN_CLASS && id <= ryOBJECT_CLASS && id != ryFUNCTION_CLASS;
}

Header header(Reader& r) {
  Header h{};
  h.id = r.value<std::int32_t>();
  std::int32_t tag = r.value<std::int32_t>();
  std::uint8_t flags = r.value<std::uint8_t>();
  need(knownClass(h.id) && tag == h.id && (flags & ~(kComplexFlag | kSparseFlag)) == 0);
  h.complex = flags & kComplexFlag;
  h.sparse = flags & kSparseFlag;
  std::uint64_t ndims = r.value<std::uint64_t>();
  need(ndims >= 2 && ndims <= kMaxDimensions);
  h.dims.resize(ndims);
  r.items(h.dims.data(), ndims, sizeof(size_t));
  // As the creation functions leave them: no trailing singleton beyond the
  // second dimension.
  need(ndims == 2 || h.dims.back() != 1);
  need(ry::elementCount(h.dims, &h.count));
  need(!h.complex || ry::hasElementData(h.id));
  return h;
}

Owned fullArray(Reader& r, const Header& h) {
  size_t size = ry::elementSize(h.id);
  need(r.room(h.count, size * (h.complex ? 2 : 1)));
  Owned a(ry::makeFull(h.id, h.dims, h.complex));
  need(a != nullptr);
  const ry::Body& b = *ry::Model::body(a.get());
  r.items(b.pr, h.count, size);
  if (h.complex) r.items(b.pi, h.count, size);
  return a;
}

// Columns start at 0 and never fall, ending at the stored count; rows lie
// below the row count and ascend strictly within a column.
void checkSparseIndices(const size_t* jc, const size_t* ir, size_t rows, size_t cols,
                        size_t stored) {
  need(jc[0] == 0 && jc[cols] == stored);
  for (size_t c = 0; c < cols; ++c) {
    need(jc[c] <= jc[c + 1]);
    for (size_t k = jc[c]; k < jc[c + 1]; ++k)
      need(ir[k] < rows && (k == jc[c] || ir[k - 1] < ir[k]));
  }
}

Owned sparseArray(Reader& r, const Header& h) {
  need(h.id == ryDOUBLE_CLASS || h.id == ryLOGICAL_CLASS);
  need(h.dims.size() == 2);
  size_t rows = h.dims[0], cols = h.dims[1], size = ry::elementSize(h.id);
  size_t stored = r.value<std::uint64_t>();
  size_t jcCount = 0;
  need(ry::checkedAdd(cols, 1, &jcCount) && r.room(jcCount, sizeof(size_t)));
  need(r.room(stored, sizeof(size_t) + size * (h.complex ? 2 : 1)));
  size_t nzmax = stored ? stored : 1;
  Owned a(h.id == ryDOUBLE_CLASS ? ryCreateSparse_730(rows, cols, nzmax, h.complex)
                                 : ryCreateSparseLogicalMatrix_730(rows, cols, nzmax));
  need(a != nullptr);
  ry::Body& b = *ry::Model::body(a.get());
  if (h.complex && !b.pi) need((b.pi = ry::allocateElements(nzmax, size)) != nullptr);
  r.items(b.jc, jcCount, sizeof(size_t));
  r.items(b.ir, stored, sizeof(size_t));
  checkSparseIndices(b.jc, b.ir, rows, cols, stored);
  r.items(b.pr, stored, size);
  if (h.complex) r.items(b.pi, stored, size);
  return a;
}

std::vector<std::string> fieldNames(Reader& r) {
  std::uint64_t n = r.value<std::uint64_t>();
  need(n <= INT32_MAX && r.room(n, sizeof(std::uint64_t)));
  std::vector<std::string> names;
  std::set<std::string> seen;
  for (std::uint64_t i = 0; i < n; ++i) {
    std::uint64_t length = r.value<std::uint64_t>();
    need(length > 0 && length <= r.left());
    std::string name(reinterpret_cast<const char*>(r.take(length)), length);
    need(name.find('\0') == std::string::npos && seen.insert(name).second);
    names.push_back(std::move(name));
  }
  return names;
}

Owned containerArray(Reader& r, const Header& h, int depth) {
  std::vector<std::string> names;
  if (h.id == rySTRUCT_CLASS) names = fieldNames(r);
  size_t slots = 0;
  need(ry::checkedMul(h.count, h.id == rySTRUCT_CLASS ? names.size() : 1, &slots));
  need(r.room(slots, 1));  // every slot takes at least its flag byte
  Owned a;
  if (h.id == rySTRUCT_CLASS) {
    std::vector<const char*> pointers;
    for (const std::string& n : names) pointers.push_back(n.c_str());
    a.reset(ryCreateStructArray_730(h.dims.size(), h.dims.data(), static_cast<int>(names.size()),
                                    pointers.data()));
  } else {
    a.reset(ryCreateCellArray_730(h.dims.size(), h.dims.data()));
  }
  need(a != nullptr);
  for (size_t i = 0; i < slots; ++i) {
    std::uint8_t present = r.value<std::uint8_t>();
    need(present <= 1);
    if (!present) continue;
    Owned element = record(r, depth + 1);
    need(rySetCell_730(a.get(), i, element.get()) == 0);
    element.release();  // the container owns it now
  }
  return a;
}

Owned record(Reader& r, int depth) {
  need(depth <= kMaxDepth);
  Header h = header(r);
  if (h.sparse) return sparseArray(r, h);
  if (ry::hasElementData(h.id)) return fullArray(r, h);
  if (ry::isContainerClass(h.id)) return containerArray(r, h, depth);
  // The classes that exist only empty.
  need(h.count == 0);
  Owned a(ry::makeFull(h.id, h.dims, false));
  need(a != nullptr);
  return a;
}

ryArray* deserialize(const void* bytes, size_t count) {
  Reader r(bytes, count);
  need(std::memcmp(r.take(sizeof kMagic), kMagic, sizeof kMagic) == 0);
  need(r.value<std::uint32_t>() == kVersion);
  Owned root = record(r, 0);
  need(r.left() == 0);
  return root.release();
}

}  // namespace

extern "C" {

ryArray* ryDeserialize(const void* bytes, size_t count) {
  if (!bytes) return nullptr;
  return ry::noThrow<ryArray*>(nullptr, [&] { return deserialize(bytes, count); });
}
}
