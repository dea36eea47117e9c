#include "fsvc/errors.h"

fsNoSuchDirectory::fsNoSuchDirectory(const std::string& directory)
    : std::runtime_error(directory) {}

fsPermissionDenied::fsPermissionDenied(const std::string& text) : std::runtime_error(text) {}

fsFileAccessError::fsFileAccessError(const std::string& text) : std::runtime_error(text) {}
