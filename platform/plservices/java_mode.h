// Whether the services library runs with Java.  Both answers are off until
// the host (or a test) switches them on.
#ifndef PLSERVICES_JAVA_MODE_H
#define PLSERVICES_JAVA_MODE_H

#ifdef __cplusplus
extern "C" {
#else
#include <stdbool.h>
#endif

// Java is available to script code (class path, Java calls).
bool srIsJavaEnabled(void);
// A Java VM is in use, so threads that touch Java objects attach to it.
bool srJavaUseJVM(void);

void srSetJavaEnabled(bool enabled);
void srSetJavaUseJVM(bool use);

#ifdef __cplusplus
}
#endif

#endif
