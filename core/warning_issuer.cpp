#include "core/warning_issuer.h"

#include "core/message_printing.h"
#include "core/message_registration.h"
#include "kit/warnings.h"

int zanIssueCatalogWarningV(const zanPrintFunction& writer, const char* warningId, int id,
                            va_list args) {
  zanEnsureMessageCatalogue();
  ktWarningManager* context = ktGetWarningContext();
  if (kt_get_warning_status_id(context, warningId) == 0) return 0;
  char buffer[zanMessageBufferSize];
  int n = kt_vswarning_id(context, buffer, sizeof buffer, warningId, static_cast<uint32_t>(id),
                          args);
  if (n < 1) return n;
  if (!writer) return 0;
  writer(buffer);
  return n;
}

int zanIssueCatalogWarning(const zanPrintFunction& writer, const char* warningId, int id, ...) {
  va_list args;
  va_start(args, id);
  int n = zanIssueCatalogWarningV(writer, warningId, id, args);
  va_end(args);
  return n;
}
