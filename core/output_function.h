// The callable into which the library turns a host's output handler before
// handing it to the runtime or the archive runtime.
#ifndef ZANQOB_CORE_OUTPUT_FUNCTION_H
#define ZANQOB_CORE_OUTPUT_FUNCTION_H

#include <functional>
#include <memory>

#include "zanqob/output_handler.h"

// The library's one-argument function object: text -> int.
using zanPrintFunction = std::function<int(const char*)>;

// Runs the handler's destroy on its data, then frees the copy.
struct zanOutputHandlerDeleter {
  void operator()(zanOutputHandler_struct* copy) const noexcept;
};

// Holds one shared reference to a heap copy of a host's handler; the
// handler's destroy runs once, when the last zanOutputFunction holding that
// copy goes, on whichever thread that is.
class zanOutputFunction {
 public:
  // Copies the two words; the host's struct is not referenced afterwards.
  // A null handler or table is refused with std::invalid_argument.  When the
  // shared copy cannot be made, the data is destroyed through its table and
  // std::bad_alloc propagates.
  explicit zanOutputFunction(const zanOutputHandler_struct* handler);

  int operator()(const char* text) const;

 private:
  std::shared_ptr<zanOutputHandler_struct> copy_;
};

#endif
