// Thrown, default-constructed, whenever a document does not have the shape
// that its reader expects.
#ifndef XMLBIND_MALFORMED_DOCUMENT_ERROR_H
#define XMLBIND_MALFORMED_DOCUMENT_ERROR_H

#include <exception>

#include "xmlbind/export.h"

namespace xmlbind {

class XMLBIND_API MalformedDocumentError : public std::exception {
 public:
  MalformedDocumentError() noexcept = default;
  ~MalformedDocumentError() override;
  const char* what() const noexcept override;
};

}  // namespace xmlbind

#endif
