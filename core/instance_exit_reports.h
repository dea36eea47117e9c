// What the last instance to end tells the user: figure windows and classes
// still alive, which keep an application from ending.
#ifndef ZANQOB_CORE_INSTANCE_EXIT_REPORTS_H
#define ZANQOB_CORE_INSTANCE_EXIT_REPORTS_H

#include "qob/instance.h"

inline constexpr const char* zanWarningInvisibleFiguresAtExit = "QOB:InvisibleFiguresAtExit";
inline constexpr const char* zanWarningVisibleFiguresAtExit = "QOB:VisbleFiguresAtExit";
inline constexpr const char* zanWarningClassInUseAtExit = "QOB:ClassInUseAtExit";

// Invisible, then visible figures, each count with the note on how such
// applications end.  Written through the instance's print handler, else the
// default error writer; each warning can be switched off by identifier.
void zanWarnFiguresAtExit(qobInstance* instance);

// Every class of a loaded application that still has live objects, each
// followed by the same note.
void zanWarnClassesInUseAtExit(qobInstance* instance);

#endif
