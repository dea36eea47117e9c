#include "xmlbind/malformed_document_error.h"

namespace xmlbind {

// Out of line, so that the vtable and type information live in this module.
MalformedDocumentError::~MalformedDocumentError() = default;

const char* MalformedDocumentError::what() const noexcept {
  return "malformed XML document";
}

}  // namespace xmlbind
