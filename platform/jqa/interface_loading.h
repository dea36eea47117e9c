// The Java interface library's use of the installed configuration: loading
// the environment's Java interface class for a component.
#ifndef JQA_INTERFACE_LOADING_H
#define JQA_INTERFACE_LOADING_H

#include <string>
#include <vector>

// `prefix` followed by the entries (system form) in POSIX form, joined with
// ':'.
std::string qljPathOption(const char* prefix, const std::vector<std::string>& entries);

// Loads the Java interface class through the installed configuration, with
// the class path and library folders as "-Djava.class.path=" and
// "-Djava.library.path=" options, and returns what the class reports of its
// loader.  The configuration keeps the class's global reference until it is
// removed or the next load.  JavaVMConfigException without a configuration
// with a VM, and for any failure of the load or the report.
std::string qljLoadJavaInterface(const std::vector<std::string>& classPath,
                                 const std::vector<std::string>& libraryFolders);

#endif
