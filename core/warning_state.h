// Switching warnings on and off by identifier in the current warning context.
#ifndef ZANQOB_CORE_WARNING_STATE_H
#define ZANQOB_CORE_WARNING_STATE_H

// Registers the catalogue first, as every change of a warning state does.
void zanSetWarningState(const char* warningId, bool on);

#endif
