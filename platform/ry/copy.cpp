/*
 * Builds a deep copy from the inside out: a new body takes the source's shape, then its buffers,
 * and only a complete body is given a header. Sparse, container and plain arrays take separate
 * branches, and containers recurse into their slots. The unfinished body owns what has been
 * allocated so far, so a failure at any depth returns null and the destructor cleans up.
 */
#include "ry/copy.h"

#include "ry/cells.h"
#include "ry/model.h"
#include "ry/query.h"

#include <cstring>

namespace {

// Room for max(count, 1) elements holding a copy of the first count.  The
// room is not zeroed first: the copy overwrites all of it.
bool copyElements(void** to, const void* from, size_t count, size_t size) {
  // Null is a valid source: a real array has no imaginary part, and *to is then left untouched.
  if (!from) return true;
  size_t bytes = 0;
  if (!ry::checkedMul(count, size, &bytes)) return false;
  if (!(*to = ry::allocateForOverwrite(count, size))) return false;
  if (bytes) std::memcpy(*to, from, bytes);
  return true;
}

ryArray* duplicate(const ryArray* a) {
  const ry::Body& from = *ry::Model::body(a);
  ryClassID id = ryGetClassID(a);
  size_t size = ryGetElementSize(a);
  ry::BodyPtr to(new ry::Body);
  to->dims = from.dims;
  to->count = from.count;
  to->sparse = from.sparse;
  to->nzmax = from.nzmax;
  to->fields = from.fields;
  to->function = from.function;
  if (from.sparse) {
    size_t cols = ryGetN(a), jcCount = 0;
    if (!ry::checkedAdd(cols, 1, &jcCount)) return nullptr;
    void* ir = nullptr;
    void* jc = nullptr;
    bool ok = copyElements(&ir, from.ir, from.nzmax, sizeof(size_t));
    // Stored before ok is tested, so that the body frees ir when jc cannot be copied.
    to->ir = static_cast<size_t*>(ir);
    ok = ok && copyElements(&jc, from.jc, jcCount, sizeof(size_t));
    to->jc = static_cast<size_t*>(jc);
    if (!ok || !copyElements(&to->pr, from.pr, from.nzmax, size) ||
        !copyElements(&to->pi, from.pi, from.nzmax, size))
      return nullptr;
  } else if (ry::isContainerClass(id)) {
    if (from.slots) {
      to->slots = static_cast<ryArray**>(ry::allocateElements(from.slotCount, sizeof(ryArray*)));
      if (!to->slots) return nullptr;
      // Set before the loop, so that after a failure at slot 2 the destructor still destroys
      // copies 0 and 1.
      to->slotCount = from.slotCount;
      for (size_t i = 0; i < from.slotCount; ++i) {
        if (!from.slots[i]) continue;
        if (!(to->slots[i] = duplicate(from.slots[i]))) return nullptr;
      }
    }
  } else if (!copyElements(&to->pr, from.pr, from.count, size) ||
             !copyElements(&to->pi, from.pi, from.count, size)) {
    return nullptr;
  }
  return ry::Model::adoptAs(a, std::move(to));
}

}  // namespace

extern "C" {

ryArray* ryCreateSharedDataCopy(const ryArray* array) { return ry::Model::share(array); }

ryArray* ryDuplicateArray(const ryArray* array) {
  if (!array) return nullptr;
  return ry::noThrow<ryArray*>(nullptr, [&] { return duplicate(array); });
}

}
