#include "kit/warnings.h"

#include <atomic>
#include <map>
#include <mutex>
#include <string>

struct ktMemoryContext {};

struct ktWarningManager {
  std::mutex mutex;
  std::map<std::string, bool> enabled;  // identifiers switched explicitly
};

namespace {
ktMemoryContext memoryContext;
std::atomic<ktWarningManager*> current{nullptr};
}  // namespace

extern "C" {

ktMemoryContext* ktGetMemoryContext(void) { return &memoryContext; }

ktWarningManager* ktNewWarningManager(ktMemoryContext*) { return new ktWarningManager; }

void ktDeleteWarningManager(ktWarningManager* manager) { delete manager; }

ktWarningManager* ktGetWarningManagerContext(void) { return current.load(); }

void ktSetWarningManagerContext(ktWarningManager* manager) { current.store(manager); }

}
