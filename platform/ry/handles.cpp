/*
 * Keeps one callback table behind a mutex and makes handle arrays whose body carries a native
 * function pointer instead of element data. Creation needs a registration at that moment; reading
 * the function back does not, and the name comes from the table in force at the time of the call.
 */
#include "ry/handles.h"

#include "ry/model.h"

#include <mutex>

namespace {

std::mutex registrationMutex;
bool registered = false;
ryFunctionHandleTable table{};

bool isRegistered() {
  std::lock_guard<std::mutex> lock(registrationMutex);
  return registered;
}

}  // namespace

extern "C" {

bool ryFunctionHandleRegistration(const ryFunctionHandleTable* t) {
  std::lock_guard<std::mutex> lock(registrationMutex);
  // An incomplete table also clears the previous registration.
  registered = t && t->is_valid && t->name && t->context;
  table = registered ? *t : ryFunctionHandleTable{};
  return registered;
}

ryArray* ryCreateSimpleFunctionHandle(ryGatewayFunction fn) {
  if (!fn || !isRegistered()) return nullptr;
  return ry::noThrow<ryArray*>(nullptr, [&]() -> ryArray* {
    ry::BodyPtr body(new ry::Body);
    body->dims = {1, 1};
    body->count = 1;
    body->function = fn;
    return ry::Model::adopt(ryFUNCTION_CLASS, std::move(body));
  });
}

ryGatewayFunction ryGetFunctionHandleFunction(const ryArray* array) {
  return array && array->class_id() == ryFUNCTION_CLASS ? ry::Model::body(array)->function
                                                         : nullptr;
}

const char* ryGetFunctionHandleName(const ryArray* array) {
  if (!array || array->class_id() != ryFUNCTION_CLASS) return nullptr;
  const char* (*name)(const void*) = nullptr;
  {
    std::lock_guard<std::mutex> lock(registrationMutex);
    if (registered) name = table.name;
  }
  // Called with the lock released, so the callback may itself use the registration without
  // deadlocking.
  return name ? name(array) : nullptr;
}

}
