#include "win/fault_injection.h"

#include <map>
#include <mutex>
#include <string>

#include "win/last_error.h"

namespace {

struct CallState {
  long calls = 0;
  int failuresLeft = 0;
  DWORD code = ERROR_SUCCESS;
};

std::mutex& stateMutex() {
  static std::mutex m;
  return m;
}

std::map<std::string, CallState>& states() {
  static std::map<std::string, CallState> s;
  return s;
}

}  // namespace

extern "C" void winFailNextCalls(const char* call, DWORD code, int count) {
  std::lock_guard<std::mutex> hold(stateMutex());
  CallState& s = states()[call];
  s.failuresLeft = count;
  s.code = code;
}

extern "C" long winCallCount(const char* call) {
  std::lock_guard<std::mutex> hold(stateMutex());
  auto it = states().find(call);
  return it == states().end() ? 0 : it->second.calls;
}

extern "C" void winResetFaults(void) {
  std::lock_guard<std::mutex> hold(stateMutex());
  states().clear();
}

bool winInjectedFailure(const char* call) {
  std::lock_guard<std::mutex> hold(stateMutex());
  CallState& s = states()[call];
  ++s.calls;
  if (s.failuresLeft <= 0) return false;
  --s.failuresLeft;
  SetLastError(s.code);
  return true;
}
