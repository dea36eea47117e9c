/* Output handlers: where the runtime's text output and error output go.
 *
 *  1. A handler is a plain two-word value {methods, data}; the library keeps
 *     shared copies of it and calls methods->destroy(data) exactly once, when
 *     its last copy goes.  The host's own struct is never referenced after a
 *     call returns, so a temporary may be passed.
 *  2. zanMakeOutputHandler wraps a plain writer function; its destroy does
 *     nothing.
 *  3. A C++ host passes a handler object (derived from zanOutputHandlerObject)
 *     with the table of zanGetOutputHandlerBaseMethods; the library deletes
 *     the object when it drops its last copy.
 */
#ifndef ZANQOB_OUTPUT_HANDLER_H
#define ZANQOB_OUTPUT_HANDLER_H

#include "zanqob/export.h"

ZANQOB_BEGIN_C

/* A writer: takes a NUL-terminated text, returns the writer's result. */
typedef int (*zanOutputWriter)(const char* text);

/* Member order is part of the exported interface. */
typedef struct zanOutputHandlerMethods {
  int (*invoke)(void* data, const char* text);
  void (*destroy)(void* data);
} zanOutputHandlerMethods;

typedef struct zanOutputHandler_struct {
  const zanOutputHandlerMethods* methods;
  void* data; /* a writer function or a handler object */
} zanOutputHandler_struct;

typedef zanOutputHandler_struct zanOutputHandler;

ZANQOB_END_C

ZANQOB_C_API zanOutputHandler zanMakeOutputHandler(zanOutputWriter writer) ZANQOB_NOEXCEPT;
ZANQOB_C_API const zanOutputHandlerMethods* zanGetOutputHandlerBaseMethods(void) ZANQOB_NOEXCEPT;
/* {plain-function table, writer to standard output} */
ZANQOB_C_API zanOutputHandler zanGetDefaultPrintHandler(void) ZANQOB_NOEXCEPT;
/* {plain-function table, writer to the internal error writer or standard error} */
ZANQOB_C_API zanOutputHandler zanGetDefaultErrorHandler(void) ZANQOB_NOEXCEPT;
/* Installs the runtime's process-wide default handlers, in the order given.
 * Does nothing when either pointer is null. */
ZANQOB_C_API void zanSetDefaultPrintHandlers(const zanOutputHandler* first,
                                             const zanOutputHandler* second) ZANQOB_NOEXCEPT;

#ifdef __cplusplus
/* Base of a host's handler object.  The order of the virtual operations
 * (deleting destructor, then write) is part of the exported interface. */
class zanOutputHandlerObject {
 public:
  virtual ~zanOutputHandlerObject() {}
  virtual int write(const char* text) = 0;
};
#endif

#endif
