#include "kit/warnings.h"

#include <atomic>
#include <map>
#include <mutex>
#include <string>

#include "kit/messages.h"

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

ktWarningManager* ktGetWarningContext(void) { return current.load(); }

int kt_set_warning_status_id(ktWarningManager* context, const char* warningId, int status) {
  if (!context || !warningId) return -1;
  std::lock_guard<std::mutex> lock(context->mutex);
  context->enabled[warningId] = status != 0;
  return 0;
}

int kt_get_warning_status_id(ktWarningManager* context, const char* warningId) {
  if (!context || !warningId) return 1;
  std::lock_guard<std::mutex> lock(context->mutex);
  auto it = context->enabled.find(warningId);
  return it == context->enabled.end() || it->second ? 1 : 0;
}

int kt_vswarning_id(ktWarningManager* context, char* buffer, size_t size,
                    const char* warningId, uint32_t id, va_list args) {
  if (!kt_get_warning_status_id(context, warningId)) {
    if (buffer && size) buffer[0] = '\0';
    return 0;
  }
  return kt_vsprintm(ktGetMessageContext(), buffer, size, id, args);
}

}
