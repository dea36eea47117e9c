#include "paths/path_error.h"

#include <cstdio>

#include "core/message_error_writer.h"

#pragma GCC diagnostic ignored "-Wformat-nonliteral"

void zanPrintPathError(const char* format, const char* first, const char* second) {
  char buffer[2048];
  if (std::snprintf(buffer, sizeof buffer, format, first, second) < 0) return;
  zanWriteErrorText(buffer);
}
