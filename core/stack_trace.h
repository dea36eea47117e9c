// The readable line of one stack frame of an error state.
#ifndef ZANQOB_CORE_STACK_TRACE_H
#define ZANQOB_CORE_STACK_TRACE_H

#include <cstddef>
#include <string>

#include "ry/types.h"

// "field value," for each field of element `frame` of the struct array,
// the last comma made a full stop ("name foo,line at 12.").  A text shows
// itself, a number "at N" (N its first element, no decimals), an empty
// value "[]", anything else its class in angle brackets ("<cell>").
std::string zanStackFrameLine(const ryArray* stack, std::size_t frame);

#endif
