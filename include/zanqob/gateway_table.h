/* The built-in functions this library offers the runtime's interpreter:
 * getqobuserdata and setqobuserdata, in that order.  Both tables are static
 * and never change. */
#ifndef ZANQOB_GATEWAY_TABLE_H
#define ZANQOB_GATEWAY_TABLE_H

#include <stdint.h>

#include "ry/types.h"
#include "zanqob/export.h"

/* Word order is part of the exported interface. */
typedef struct zanGatewayTable {
  const ryGatewayFunction* list; /* closed by a null entry */
  uintptr_t interpreter_id1;     /* 32-bit values for the interpreter */
  uintptr_t interpreter_id2;
  uintptr_t count; /* entries before the null one */
} zanGatewayTable;

ZANQOB_C_API const ryGatewayFunction* QueryQLFcns_zanqob(void) ZANQOB_NOEXCEPT;
ZANQOB_C_API const zanGatewayTable* QueryQLFcnTable_zanqob(void) ZANQOB_NOEXCEPT;

#endif
