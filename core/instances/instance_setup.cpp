#include "core/instances/instance_setup.h"

#include <any>
#include <functional>
#include <utility>

#include "core/instances/application_lifecycle.h"
#include "core/default_writers.h"
#include "core/instances/instance_creation.h"
#include "core/instances/instance_termination.h"
#include "core/instance_warning_states.h"
#include "core/message_ids.h"
#include "core/output_function.h"
#include "fsvc/cleanup_guard.h"
#include "pkart/handlers.h"
#include "qob/instance_data.h"
#include "zanqob/extraction_errors.h"
#include "zanqob/messages.h"
#include "zanqob/runtime_lock.h"

int zanDiscardWriter(const char*) { return 0; }

std::shared_ptr<zanExtractedComponent> zanRunComponentLocator(const zanComponentLocator& locator) {
  return locator();
}

namespace {

// The host's two handlers as callables.  The same handler given twice
// shares one copy, so its destroy runs once.
struct HostWriters {
  HostWriters(const zanOutputHandler_struct* errorHandler,
              const zanOutputHandler_struct* printHandler) {
    error = errorHandler ? zanPrintFunction(zanOutputFunction(errorHandler))
                         : zanPrintFunction(zanDefaultErrorWriter);
    if (!printHandler) {
      print = zanDefaultPrintWriter;
    } else if (printHandler == errorHandler) {
      print = error;
    } else {
      print = zanOutputFunction(printHandler);
    }
  }
  zanPrintFunction error;
  zanPrintFunction print;
};

// Lends the host's writers to the archive runtime for the extraction; on
// every way out (output first, then error) the runtime gets the
// discarding writer back, so it never keeps the host's handlers.
class ArchiveRuntimeWriters {
 public:
  explicit ArchiveRuntimeWriters(const HostWriters& writers) {
    set_pkart_error_handler(writers.error);
    errorReset_.arm([] { set_pkart_error_handler(zanDiscardWriter); });
    set_pkart_output_handler(writers.print);
    outputReset_.arm([] { set_pkart_output_handler(zanDiscardWriter); });
  }

 private:
  fsCleanupFunctionGuard errorReset_;
  fsCleanupFunctionGuard outputReset_;
};

// Null when the locator fails with an extraction error (it has printed
// why); other exceptions propagate.
std::shared_ptr<zanExtractedComponent> locate(const zanComponentLocator& locator) {
  try {
    return zanRunComponentLocator(locator);
  } catch (const zanExtractionError&) {
    return nullptr;
  }
}

// Ties the component to the instance: it stays in use, and on the cache
// road read-locked, until the instance's data are cleared.
bool keepComponentWithInstance(qobInstance* instance,
                               const std::shared_ptr<zanExtractedComponent>& component) {
  return qob_add_instance_data(instance, zanComponentCacheReferenceKey, std::any(component));
}

bool setUpInstance(qobInstance** instance, const zan_component_data* record,
                   const zanComponentLocator& locator, bool flag, tavComponentType componentType,
                   tavTargetType targetType, const zanOutputHandler_struct* errorHandler,
                   const zanOutputHandler_struct* printHandler) {
  zanApplyWarningStates(record->warning_state_data,
                        zanRecordListCount(record->warning_state_data, record->warning_state_count));
  const HostWriters writers(errorHandler, printHandler);
  const ArchiveRuntimeWriters lent(writers);
  std::shared_ptr<zanExtractedComponent> component = locate(locator);
  if (!component) return false;

  *instance = nullptr;
  if (!zanCreateQOBInstance(instance, record, flag, componentType, targetType, writers.error,
                            writers.print, component->getComponentDir(),
                            component->getPrefDir())) {
    return false;
  }
  // The instance exists and is counted: any failure from here ends it again.
  fsCleanupFunctionGuard teardown([instance] {
    zanDecrementInstanceCount();
    zanTearDownInstance(instance);
  });
  if (!keepComponentWithInstance(*instance, component)) {
    zanPrintErrorMsg(ZANQOB_ERROR_INITIALIZING_QOB);
    return false;
  }
  teardown.disarm();
  return true;
}

}  // namespace

bool zanInitializeComponentInstanceCore(qobInstance** instance, const zan_component_data* record,
                                        zanComponentLocator locator, bool flag,
                                        tavComponentType componentType,
                                        tavTargetType targetType,
                                        const zanOutputHandler_struct* errorHandler,
                                        const zanOutputHandler_struct* printHandler) {
  if (!instance || !record) return false;
  if (!zanEnsureApplicationInitialized()) return false;
  const plLock lock;
  return setUpInstance(instance, record, locator, flag, componentType, targetType, errorHandler,
                       printHandler);
}
