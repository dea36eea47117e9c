#include "array/array_list_buffer.h"

#include <algorithm>
#include <limits>
#include <new>

#include "array/array_access.h"
#include "array/array_exceptions.h"
#include "array/array_factories.h"
#include "array/failure_values.h"
#include "array/held_reference.h"
#include "core/boundary.h"
#include "core/native_array_ptr.h"
#include "core/small_object_pool.h"
#include "ry/ry.h"

namespace {

constexpr std::size_t kSlot = sizeof(array_ref*);

// Bytes of a block of n slots; a count whose block would wrap is refused.
std::size_t slotBytes(std::size_t n) {
  if (n > std::numeric_limits<std::size_t>::max() / kSlot) throw MemoryException();
  return n * kSlot;
}

// A block of exactly n slots from the pool, all empty.
array_ref** takeSlots(std::size_t n) {
  std::size_t bytes = slotBytes(n);
  auto** block = static_cast<array_ref**>(pool_operator_new(bytes));
  if (!block) throw MemoryException();
  std::fill_n(block, n, nullptr);
  return block;
}

void giveSlots(array_ref** block, std::size_t n) noexcept { pool_operator_delete(block, n * kSlot); }

array_ref* newEmptyArray() { return array_factory::get_instance()->create_empty(ryUNKNOWN_CLASS); }

}  // namespace

ArrayBuffer* ArrayBuffer::create(std::size_t count) {
  slotBytes(count);
  ArrayBuffer* made = new (std::nothrow) ArrayBuffer(count);
  if (!made) throw MemoryException();
  return made;
}

ArrayBuffer::ArrayBuffer(std::size_t count)
    : entries_(count > kInlineSlots ? takeSlots(count) : inline_), count_(count) {}

ArrayBuffer::~ArrayBuffer() { releaseAll(); }

int ArrayBuffer::addref() { return zan::addReference(refs_); }

int ArrayBuffer::release() { return zan::dropReference(refs_, this); }

void ArrayBuffer::checkIndex(std::size_t index) const {
  if (index == 0 || index > count_) throw IndexOutOfBoundsException(index, count_);
}

array_ref* ArrayBuffer::filled(std::size_t index) {
  array_ref*& slot = entries_[index - 1];
  if (!slot) slot = newEmptyArray();
  return slot;
}

size_t ArrayBuffer::size() {
  return zan::lockedWithLastError(kNoSize, [this] { return count_; });
}

array_ref* ArrayBuffer::get(size_t index) {
  return zan::lockedWithLastError(kNoArray, [&] {
    checkIndex(index);
    array_ref* entry = filled(index);
    entry->addref();
    return entry;
  });
}

int ArrayBuffer::set(size_t index, array_ref* value) {
  return zan::lockedWithLastError(-1, [&] {
    checkIndex(index);
    if (value) value->addref();
    array_ref*& slot = entries_[index - 1];
    if (slot) slot->release();
    slot = value;
    return 0;
  });
}

int ArrayBuffer::add(array_ref* value) {
  return zan::lockedWithLastError(-1, [&] {
    resize(count_ + 1);
    if (value) value->addref();
    entries_[count_ - 1] = value;
    return 0;
  });
}

// The entry goes to the end, keeping the order of the others, and leaves
// with the last position; a shrink that fails puts it back.
int ArrayBuffer::remove(size_t index) {
  return zan::lockedWithLastError(-1, [&] {
    checkIndex(index);
    array_ref** first = entries_ + (index - 1);
    array_ref** end = entries_ + count_;
    std::rotate(first, first + 1, end);
    try {
      resize(count_ - 1);
    } catch (...) {
      std::rotate(first, end - 1, end);
      throw;
    }
    return 0;
  });
}

int ArrayBuffer::clear() {
  return zan::lockedWithLastError(-1, [this] {
    releaseAll();
    return 0;
  });
}

array_ref* ArrayBuffer::to_cell(size_t offset, size_t length) {
  return zan::lockedWithLastError(kNoArray, [&] {
    checkIndex(offset);
    if (length > count_ - offset + 1) throw IndexOutOfBoundsException();
    if (length == 0) return newEmptyArray();
    Held<array_ref> cell(cell_array_factory::get_instance()->create_matrix(1, length));
    ArrayAccess cellAccess(cell.get());
    for (std::size_t k = 0; k < length; ++k) {
      ArrayAccess entry(filled(offset + k));
      // An entry without a native array leaves its cell empty.
      if (!entry.array()) continue;
      zan::NativeArrayPtr copy(ryCreateSharedDataCopy(entry.array()));
      if (!copy || rySetCell_730(cellAccess.array(), k, copy.get()) != 0) throw MemoryException();
      copy.release();
    }
    return cell.release();
  });
}

void ArrayBuffer::resize(std::size_t n) {
  if (n == count_) return;
  array_ref** target = n > kInlineSlots ? takeSlots(n) : inline_;
  for (std::size_t i = n; i < count_; ++i) {
    if (entries_[i]) entries_[i]->release();
    entries_[i] = nullptr;
  }
  if (target != entries_) {
    std::copy_n(entries_, std::min(n, count_), target);
    if (count_ > kInlineSlots) giveSlots(entries_, count_);
  }
  std::fill(target + std::min(n, count_), target + n, nullptr);
  entries_ = target;
  count_ = n;
}

void ArrayBuffer::releaseAll() noexcept {
  if (count_ == 0) return;
  for (std::size_t i = 0; i < count_; ++i) {
    if (entries_[i]) entries_[i]->release();
    entries_[i] = nullptr;
  }
  if (count_ > kInlineSlots) giveSlots(entries_, count_);
  entries_ = inline_;
  count_ = 0;
}
