// Utility-library warning manager: an on/off status per warning identifier
// (default on), held by the current warning-manager context.
#ifndef KIT_WARNINGS_H
#define KIT_WARNINGS_H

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

#ifdef __cplusplus
}
#endif

#endif
