#include "zanqob/task_string.h"

#include "win/task_memory.h"

extern "C" ZANQOB_API void zancppFreeString(char* text) noexcept { CoTaskMemFree(text); }
