// Handles and file names of loaded modules.
#ifndef ZAN_PLATFORM_WIN_MODULE_HANDLE_H
#define ZAN_PLATFORM_WIN_MODULE_HANDLE_H

#include <string>
#include <vector>

#include "win/types.h"

typedef void* HMODULE;

// A null name gives the process's executable.  Otherwise the module of that
// file name when it is loaded already (it is never loaded here; a name
// without a slash also matches the file name of a module loaded by its
// path), else the
// module of its Windows name: "NAME.exe" (the suffix in any case) is the
// executable NAME, "NAME" or "NAME.dll" the library libNAME.so; else null.
// The handle holds no reference: it stays valid while the module is loaded.
HMODULE GetModuleHandleA(const char* moduleName);

// Writes the full path (system form) of the module's file, null meaning the
// executable, and answers its length.  A path that does not fit is cut to
// size - 1 characters and terminated; the answer is then `size` and the
// last error ERROR_INSUFFICIENT_BUFFER.  0 for a module that is not known.
DWORD GetModuleFileNameA(HMODULE module, char* buffer, DWORD size);

// The resolved path (system form) of a file that a module was loaded from,
// or of a module handle from dlopen (null: the executable).
bool winResolvedModuleFile(const char* posixFile, std::string& path);
bool winModuleFilePath(HMODULE module, std::string& path);
// The paths, in load order, of the loaded modules whose file is named
// `fileName` (the main program, which has no path of its own, is not one).
std::vector<std::string> winLoadedModulesNamed(const char* fileName);

#endif
