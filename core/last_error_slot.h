// Per-thread slot that owns at most one error record per thread.  Giving it a
// new record, or ending the thread, destroys the record it held through the
// record's virtual destructor, whatever its reference count.
#ifndef ZANQOB_CORE_LAST_ERROR_SLOT_H
#define ZANQOB_CORE_LAST_ERROR_SLOT_H

#include <pthread.h>

class error_info;

class zanLastErrorSlot {
 public:
  zanLastErrorSlot();
  ~zanLastErrorSlot();
  zanLastErrorSlot(const zanLastErrorSlot&) = delete;
  zanLastErrorSlot& operator=(const zanLastErrorSlot&) = delete;

  // Replaces this thread's record, destroying the old one.
  void put(error_info* record) noexcept;
  // Empties this thread's entry and hands its record (maybe null) over.
  error_info* take() noexcept;
  // This thread's record, still owned by the slot.
  error_info* peek() const noexcept;

 private:
  pthread_key_t key_;
  bool valid_;
};

// The library's one slot; defined among the load-time objects.
extern zanLastErrorSlot zancppLastErrorSlot;

#endif
