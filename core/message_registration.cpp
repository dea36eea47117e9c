#include "core/message_registration.h"

#include "core/message_catalogue.h"
#include "kit/messages.h"

namespace {

void registerCatalogue() {
  ktMemoryContext* memory = ktGetMemoryContext();
  kt_mem_add_primary_message_table(memory, &zanMessageCatalogue());
  kt_mem_add_language(memory, "ja", &zanJapaneseMessageCatalogue());
}

// Constant-initialised, so it is ready before any load-time object runs.
zanMessageBuffer messageBuffer{{false}, registerCatalogue, {}};

}  // namespace

void zanEnsureMessageCatalogue() {
  if (messageBuffer.registered.load(std::memory_order_acquire)) return;
  std::lock_guard<std::mutex> lock(messageBuffer.mutex);
  if (messageBuffer.registered.load(std::memory_order_relaxed)) return;
  messageBuffer.registerCatalogue();
  messageBuffer.registered.store(true, std::memory_order_release);
}
