// The plain writer functions of the C initialisers as output handlers.
#ifndef ZANQOB_CORE_COMPONENT_INSTANCE_WRITERS_H
#define ZANQOB_CORE_COMPONENT_INSTANCE_WRITERS_H

#include "zanqob/output_handler.h"

// A handler over the writer for the duration of one initialiser call; the
// core copies what it keeps.  A null writer gives a null handler, for which
// the default writer is used.
class zanLocalWriterHandler {
 public:
  explicit zanLocalWriterHandler(zanOutputWriter writer);
  zanLocalWriterHandler(const zanLocalWriterHandler&) = delete;
  zanLocalWriterHandler& operator=(const zanLocalWriterHandler&) = delete;

  const zanOutputHandler_struct* get() const { return present_ ? &handler_ : nullptr; }

 private:
  zanOutputHandler_struct handler_;
  bool present_;
};

#endif
