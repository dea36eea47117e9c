#include <atomic>

#include "ry/handles.h"
#include "zanqob/array_list.h"

namespace {

// The handles made here carry no state: always valid, nameless, no context.
bool alwaysValid(const void*) { return true; }
const char* emptyName(const void*) { return ""; }
void* noContext(const void*) { return nullptr; }

std::atomic<bool> handlesRegistered{false};

bool ensureRegistered() {
  if (handlesRegistered.load()) return true;
  const ryFunctionHandleTable table = {nullptr, nullptr, alwaysValid, emptyName, noContext};
  const bool registered = ryFunctionHandleRegistration(&table);
  handlesRegistered.store(registered);
  return registered;
}

}  // namespace

extern "C" ZANQOB_API ryArray* zanCreateSimpleFunctionHandle(ryGatewayFunction fn) noexcept {
  return ensureRegistered() ? ryCreateSimpleFunctionHandle(fn) : nullptr;
}
