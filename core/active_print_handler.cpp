#include "core/active_print_handler.h"

#include "core/default_writers.h"
#include "qob/instance.h"

zanPrintFunction zanGetActivePrintHandler() {
  if (qobInstance* active = qobInstance::GetQOB()) {
    zanPrintFunction handler = active->GetSimplePrintHandler();
    if (handler) return handler;
  }
  return zanDefaultErrorWriter;
}
