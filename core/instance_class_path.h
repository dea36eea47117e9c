// The component's Java class path handed to its new instance, and the
// instance's startup script.
#ifndef ZANQOB_CORE_INSTANCE_CLASS_PATH_H
#define ZANQOB_CORE_INSTANCE_CLASS_PATH_H

#include <cstdint>

#include "qob/instance.h"

// The script text that runs a "startup" file or plug-in when the
// interpreter finds one.
extern const char* const zanStartupScript;

// With Java enabled, adds the entries to the instance's dynamic class path
// (the warning about jars already on it kept quiet meanwhile); a failure
// prints its message and goes on.  Then, Java or not, runs the startup
// script, ignoring its result.  A null list or a count below 1 adds
// nothing.
void zanAddJavaClassPath(qobInstance* instance, const char* const* entries, std::int32_t count);

#endif
