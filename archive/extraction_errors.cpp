#include "zanqob/extraction_errors.h"

zanExtractorError::~zanExtractorError() = default;
const char* zanExtractorError::what() const noexcept {
  return "An error occurred while trying to extract a component.";
}

zanPkaFileExtractorError::~zanPkaFileExtractorError() = default;
const char* zanPkaFileExtractorError::what() const noexcept {
  return "An error occurred while trying to extract a component from a file.";
}

zanPkaStreamExtractorError::~zanPkaStreamExtractorError() = default;
const char* zanPkaStreamExtractorError::what() const noexcept {
  return "An error occurred while trying to extract a component from a stream.";
}

zanExtractionError::~zanExtractionError() = default;
const char* zanExtractionError::what() const noexcept {
  return "An error occurred while trying to extract a component.";
}

zanCacheExtractionError::~zanCacheExtractionError() = default;
const char* zanCacheExtractionError::what() const noexcept {
  return "An error occurred while trying to extract a component to the cache.";
}

zanDirectoryExtractionError::~zanDirectoryExtractionError() = default;
const char* zanDirectoryExtractionError::what() const noexcept {
  return "An error occurred while trying to extract a component to a directory.";
}
