#include "core/default_writers.h"

#include <cstdio>

#include "core/message_error_writer.h"

int zanDefaultPrintWriter(const char* text) { return std::fputs(text ? text : "", stdout); }

int zanDefaultErrorWriter(const char* text) { return zanWriteErrorText(text ? text : ""); }
