#include "kit/tmpnam.h"
#include "zanqob/application.h"

extern "C" ZANQOB_API char* zanGetTempFileName(char* buffer) noexcept { return ktTmpnam(buffer); }
