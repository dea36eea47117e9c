// The two fixed method tables of output handlers and the exported makers.
#include "zanqob/output_handler.h"

#include "core/boundary.h"
#include "core/default_writers.h"
#include "core/output_function.h"
#include "qob/print_handlers.h"

namespace {

int invokeFunction(void* data, const char* text) {
  auto writer = reinterpret_cast<zanOutputWriter>(data);
  return writer ? writer(text) : 0;
}

void destroyFunction(void*) {}

int invokeObject(void* data, const char* text) {
  return data ? static_cast<zanOutputHandlerObject*>(data)->write(text) : 0;
}

void destroyObject(void* data) { delete static_cast<zanOutputHandlerObject*>(data); }

const zanOutputHandlerMethods functionMethods = {invokeFunction, destroyFunction};
const zanOutputHandlerMethods objectMethods = {invokeObject, destroyObject};

zanOutputHandler plainHandler(zanOutputWriter writer) {
  return {&functionMethods, reinterpret_cast<void*>(writer)};
}

}  // namespace

extern "C" {

ZANQOB_API zanOutputHandler zanMakeOutputHandler(zanOutputWriter writer) noexcept {
  return plainHandler(writer);
}

ZANQOB_API const zanOutputHandlerMethods* zanGetOutputHandlerBaseMethods(void) noexcept {
  return &objectMethods;
}

ZANQOB_API zanOutputHandler zanGetDefaultPrintHandler(void) noexcept {
  return plainHandler(zanDefaultPrintWriter);
}

ZANQOB_API zanOutputHandler zanGetDefaultErrorHandler(void) noexcept {
  return plainHandler(zanDefaultErrorWriter);
}

ZANQOB_API void zanSetDefaultPrintHandlers(const zanOutputHandler* first,
                                           const zanOutputHandler* second) noexcept {
  if (!first || !second) return;
  zan::guardedVoid([&] {
    qob::print_function secondFunction = zanOutputFunction(second);
    qob::print_function firstFunction = zanOutputFunction(first);
    qob::set_default_print_handlers(firstFunction, secondFunction);
  });
}

}
