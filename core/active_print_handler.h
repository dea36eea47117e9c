// The writer of notices that belong to whichever component is running: the
// active runtime instance's print handler, else the default error writer.
#ifndef ZANQOB_CORE_ACTIVE_PRINT_HANDLER_H
#define ZANQOB_CORE_ACTIVE_PRINT_HANDLER_H

#include "core/output_function.h"

// A copy taken now; later changes of the active instance do not reach it.
zanPrintFunction zanGetActivePrintHandler();

#endif
