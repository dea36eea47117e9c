// The plug-in reader: loads a plug-in (a shared library exporting one
// gateway entry, "vekFunction") from a path in the system's backslash form.
// Each plug-in is loaded once per reader and stays loaded while the reader
// lives.
#ifndef VEK_VEK_FILE_READER_H
#define VEK_VEK_FILE_READER_H

#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>

#include "ry/types.h"

class vekLoadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class VekFileReader {
 public:
  VekFileReader();
  virtual ~VekFileReader();
  VekFileReader(const VekFileReader&) = delete;
  VekFileReader& operator=(const VekFileReader&) = delete;

  // The plug-in's gateway; throws vekLoadError when the file cannot be
  // loaded or lacks the entry.
  virtual ryGatewayFunction load(const char* path);

  static const char* entryName() { return "vekFunction"; }
  // File extension of plug-ins, with its dot.
  static const char* extension() { return ".vek"; }

 private:
  struct Module;
  std::mutex mutex_;
  std::map<std::string, std::unique_ptr<Module>> modules_;
};

#endif
