// Failures of extractors (zanExtractorError family) and of component
// locators (zanExtractionError family).  The two families are unrelated;
// each class has a fixed text and no data.
#ifndef ZANQOB_EXTRACTION_ERRORS_H
#define ZANQOB_EXTRACTION_ERRORS_H

#include <exception>

#include "zanqob/export.h"

class ZANQOB_API zanExtractorError : public std::exception {
 public:
  ~zanExtractorError() override;
  const char* what() const noexcept override;
};

class ZANQOB_API zanPkaFileExtractorError : public zanExtractorError {
 public:
  ~zanPkaFileExtractorError() override;
  const char* what() const noexcept override;
};

class ZANQOB_API zanPkaStreamExtractorError : public zanExtractorError {
 public:
  ~zanPkaStreamExtractorError() override;
  const char* what() const noexcept override;
};

class ZANQOB_API zanExtractionError : public std::exception {
 public:
  ~zanExtractionError() override;
  const char* what() const noexcept override;
};

class ZANQOB_API zanCacheExtractionError : public zanExtractionError {
 public:
  ~zanCacheExtractionError() override;
  const char* what() const noexcept override;
};

class ZANQOB_API zanDirectoryExtractionError : public zanExtractionError {
 public:
  ~zanDirectoryExtractionError() override;
  const char* what() const noexcept override;
};

#endif
