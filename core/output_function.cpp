#include "core/output_function.h"

#include <new>
#include <stdexcept>

namespace {

void destroyData(const zanOutputHandler_struct& handler) noexcept {
  if (handler.methods && handler.methods->destroy) handler.methods->destroy(handler.data);
}

std::shared_ptr<zanOutputHandler_struct> shareCopy(const zanOutputHandler_struct* handler) {
  if (!handler || !handler->methods)
    throw std::invalid_argument("output handler without a method table");
  auto* copy = new (std::nothrow) zanOutputHandler_struct(*handler);
  if (!copy) {
    destroyData(*handler);
    throw std::bad_alloc();
  }
  // On failure to attach, shared_ptr runs the deleter on copy itself.
  return std::shared_ptr<zanOutputHandler_struct>(copy, zanOutputHandlerDeleter());
}

}  // namespace

void zanOutputHandlerDeleter::operator()(zanOutputHandler_struct* copy) const noexcept {
  if (!copy) return;
  destroyData(*copy);
  delete copy;
}

zanOutputFunction::zanOutputFunction(const zanOutputHandler_struct* handler)
    : copy_(shareCopy(handler)) {}

int zanOutputFunction::operator()(const char* text) const {
  if (!copy_->methods->invoke) return 0;
  return copy_->methods->invoke(copy_->data, text);
}
