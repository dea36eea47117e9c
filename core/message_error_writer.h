// The internal error writer: one process-wide writer through which catalogue
// errors and the default error writer leave the library when it is set.
#ifndef ZANQOB_CORE_MESSAGE_ERROR_WRITER_H
#define ZANQOB_CORE_MESSAGE_ERROR_WRITER_H

#include "zanqob/output_handler.h"

zanOutputWriter zanGetInternalErrorWriter();
void zanSetInternalErrorWriter(zanOutputWriter writer);

// Sends text to the internal error writer and returns its result; with none
// set, writes it to standard error, flushes, and returns fputs's result.
// A call made on a thread that is already inside the internal error writer
// (a writer whose output comes back here) also goes to standard error, so
// such a loop ends after one turn.
int zanWriteErrorText(const char* text);

// Passes text to ktPrintf as the argument of "%s".
int zanRuntimePrintfWriter(const char* text);
// Appends text to the capture stream; returns 0.
int zanCaptureWriter(const char* text);

#endif
