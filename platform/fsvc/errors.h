// Failures of the directory locks.  Each text names the directory (or lock
// file) concerned; fsNoSuchDirectory's text is the directory alone.
#ifndef FSVC_ERRORS_H
#define FSVC_ERRORS_H

#include <stdexcept>
#include <string>

class fsNoSuchDirectory : public std::runtime_error {
 public:
  explicit fsNoSuchDirectory(const std::string& directory);
};

class fsPermissionDenied : public std::runtime_error {
 public:
  explicit fsPermissionDenied(const std::string& text);
};

class fsFileAccessError : public std::runtime_error {
 public:
  explicit fsFileAccessError(const std::string& text);
};

#endif
