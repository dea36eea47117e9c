#include "win/registry_hooks.h"

#include <atomic>
#include <mutex>
#include <optional>
#include <vector>

#include "win/registry.h"
#include "win/registry_tree.h"

namespace {

struct Denial {
  unsigned what;
  std::string path;  // folded
  std::optional<std::string> valueName;  // folded
};

std::mutex& denialMutex() {
  static std::mutex m;
  return m;
}

std::vector<Denial>& denials() {
  static std::vector<Denial> d;
  return d;
}

std::atomic<void (*)(void)> writerPause{nullptr};

bool atOrBelow(const std::string& path, const std::string& top) {
  if (top.empty()) return true;
  return path.size() >= top.size() && path.compare(0, top.size(), top) == 0 &&
         (path.size() == top.size() || path[top.size()] == '\\');
}

}  // namespace

extern "C" void winRegistryDeny(unsigned what, const char* path, const char* valueName) {
  Denial d{what, winRegistryFold(path ? path : ""), std::nullopt};
  if (valueName) d.valueName = winRegistryFold(valueName);
  std::lock_guard<std::mutex> hold(denialMutex());
  denials().push_back(std::move(d));
}

extern "C" void winRegistryClearDenials(void) {
  std::lock_guard<std::mutex> hold(denialMutex());
  denials().clear();
}

extern "C" void winRegistrySetWriterPause(void (*pause)(void)) { writerPause.store(pause); }

bool winRegistryDenied(unsigned what, const std::string& path, const std::string* valueName) {
  const std::string folded = winRegistryFold(path);
  std::lock_guard<std::mutex> hold(denialMutex());
  for (const Denial& d : denials()) {
    if (!(d.what & what) || !atOrBelow(folded, d.path)) continue;
    if (d.valueName && valueName && *d.valueName != winRegistryFold(*valueName)) continue;
    return true;
  }
  return false;
}

void winRegistryPauseWriter() {
  if (auto pause = writerPause.load()) pause();
}
