// Handles of loaded modules.
#ifndef ZAN_PLATFORM_WIN_MODULE_HANDLE_H
#define ZAN_PLATFORM_WIN_MODULE_HANDLE_H

typedef void* HMODULE;

// A null name gives the process's executable.  Otherwise the module of that
// file name when it is loaded already (it is never loaded here), else null.
// The handle holds no reference: it stays valid while the module is loaded.
HMODULE GetModuleHandleA(const char* moduleName);

#endif
