// Registers the message catalogue with the utility library exactly once,
// before the first message is formatted or the first warning state changed.
#ifndef ZANQOB_CORE_MESSAGE_REGISTRATION_H
#define ZANQOB_CORE_MESSAGE_REGISTRATION_H

#include <atomic>
#include <mutex>

struct zanMessageBuffer {
  std::atomic<bool> registered{false};
  void (*registerCatalogue)();
  std::mutex mutex;  // held while the first caller registers
};

// Every printing form calls this first.
void zanEnsureMessageCatalogue();

#endif
