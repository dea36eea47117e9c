// Where the runtime is installed.  Texts are in the system's backslash form
// and stay valid until the calling thread asks again.
#ifndef PLSERVICES_INSTALL_ROOTS_H
#define PLSERVICES_INSTALL_ROOTS_H

#ifdef __cplusplus
extern "C" {
#endif

// The directory that holds the services library itself.
const char* srGetBinArchDir(void);
// The first of QOBROOT, ZELCOR and PLE_INSTALL that is set and not empty;
// without any, the parent of the binary directory.
const char* srZelcorRoot(void);

#ifdef __cplusplus
}
#endif

#endif
