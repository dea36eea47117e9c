#include "core/last_error_slot.h"

#include "zanqob/error_info.h"

namespace {
extern "C" void destroyThreadRecord(void* record) {
  delete static_cast<error_info*>(record);
}
}  // namespace

zanLastErrorSlot::zanLastErrorSlot() : valid_(pthread_key_create(&key_, destroyThreadRecord) == 0) {}

zanLastErrorSlot::~zanLastErrorSlot() {
  if (!valid_) return;
  delete static_cast<error_info*>(pthread_getspecific(key_));
  pthread_setspecific(key_, nullptr);
  pthread_key_delete(key_);
  valid_ = false;
}

void zanLastErrorSlot::put(error_info* record) noexcept {
  if (!valid_) {
    delete record;
    return;
  }
  error_info* old = static_cast<error_info*>(pthread_getspecific(key_));
  pthread_setspecific(key_, record);
  delete old;
}

error_info* zanLastErrorSlot::take() noexcept {
  if (!valid_) return nullptr;
  error_info* record = static_cast<error_info*>(pthread_getspecific(key_));
  pthread_setspecific(key_, nullptr);
  return record;
}

error_info* zanLastErrorSlot::peek() const noexcept {
  return valid_ ? static_cast<error_info*>(pthread_getspecific(key_)) : nullptr;
}
