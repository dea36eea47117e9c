// Utility-library warning manager: an on/off status per warning identifier
// (default on), held by the current warning-manager context.
#ifndef KIT_WARNINGS_H
#define KIT_WARNINGS_H

#include <stdarg.h>
#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct ktMemoryContext ktMemoryContext;
typedef struct ktWarningManager ktWarningManager;

ktMemoryContext* ktGetMemoryContext(void);
ktWarningManager* ktNewWarningManager(ktMemoryContext* memory);
void ktDeleteWarningManager(ktWarningManager* manager);
ktWarningManager* ktGetWarningManagerContext(void);
void ktSetWarningManagerContext(ktWarningManager* manager);

// The warning context is the current warning manager (null when none is).
ktWarningManager* ktGetWarningContext(void);

// Sets an identifier's status: 1 on, 0 off (any non-zero value is on).
// Returns 0, or -1 for a null context or identifier.
int kt_set_warning_status_id(ktWarningManager* context, const char* warningId, int status);
// 1 when the identifier is on (every identifier is until switched off, and
// every one is with no context), 0 when off.
int kt_get_warning_status_id(ktWarningManager* context, const char* warningId);

// Formats message id as a warning under warningId into buffer (see
// kt_vsprintm).  A warning that is off is not formatted: the buffer is
// emptied and 0 returned.
int kt_vswarning_id(ktWarningManager* context, char* buffer, size_t size,
                    const char* warningId, uint32_t id, va_list args);

#ifdef __cplusplus
}
#endif

#endif
