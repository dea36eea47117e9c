// Utility-library loading of shared library modules by path.
#ifndef KIT_LIBRARY_LOADING_H
#define KIT_LIBRARY_LOADING_H

#ifdef __cplusplus
extern "C" {
#endif

// Loads the module at `path` (system form: backslash separators) with its
// symbols made global, so that modules loaded later resolve against it.  On
// success stores 0 in *status and returns the handle; on failure stores 1
// and returns null, and the reason is kept for ktLastLibraryError.  A null
// `status` is allowed.  A module that is already loaded gains one reference.
void* ktLoadLibraryAndAddGlobalSymbols(const char* path, int* status);

// The text of the calling thread's last loading or unloading failure; empty
// when there was none.  Valid until that thread's next failure.
const char* ktLastLibraryError(void);

// Drops the reference that a successful load took; a null handle is ignored.
// Returns 0 on success; otherwise the reason is kept for ktLastLibraryError.
int ktUnloadLibrary(void* handle);

#ifdef __cplusplus
}
#endif

#endif
