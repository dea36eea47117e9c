/* Texts that the C++ array interface hands out come from the COM task
 * allocator; the host gives them back here.  Null is ignored. */
#ifndef ZANQOB_TASK_STRING_H
#define ZANQOB_TASK_STRING_H

#include "zanqob/export.h"

ZANQOB_C_API void zancppFreeString(char* text) ZANQOB_NOEXCEPT;

#endif
