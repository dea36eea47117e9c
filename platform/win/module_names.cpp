#include "win/module_names.h"

std::string fsExecutableFileName(const std::string& name) { return name; }

std::string fsSharedLibraryFileName(const std::string& name) { return "lib" + name + ".so"; }
