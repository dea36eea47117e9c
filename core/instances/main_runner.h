// Command-line arguments as text arrays.
#ifndef ZANQOB_CORE_INSTANCES_MAIN_RUNNER_H
#define ZANQOB_CORE_INSTANCES_MAIN_RUNNER_H

#include "ry/types.h"

// Entry i of list receives a new char array of argument i (an empty one for
// a null argument).  Nothing for a null list or arguments, or n < 1.
void zanArgvToStringArrays(int n, const char* const* argv, ryArray** list);

#endif
