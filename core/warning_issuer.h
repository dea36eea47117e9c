// Issuing catalogue messages as warnings that users switch off by identifier.
#ifndef ZANQOB_CORE_WARNING_ISSUER_H
#define ZANQOB_CORE_WARNING_ISSUER_H

#include <cstdarg>

#include "core/message_ids.h"
#include "core/output_function.h"
#include "core/warning_ids.h"

// A warning that is off returns 0 and is not even formatted.  Otherwise the
// formatter's result below 1 is returned as it is; else the text (no newline
// added) goes to writer, whose result is not used, and the formatter's result
// is returned.  An empty writer gives 0.
int zanIssueCatalogWarning(const zanPrintFunction& writer, const char* warningId, int id, ...);
int zanIssueCatalogWarningV(const zanPrintFunction& writer, const char* warningId, int id,
                            va_list args);

#endif
