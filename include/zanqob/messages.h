/* Catalogue messages, warnings and the internal error writer.
 *
 *  1. Messages are named by catalogue id; the id's text is a printf format
 *     and the call passes the arguments that it asks for.
 *  2. A printed error is formatted into a 2048-byte buffer of the call, a
 *     newline is appended, and the text goes to the internal error writer
 *     when one is set, otherwise to standard error (flushed).
 *  3. Outside standalone mode every printed error first makes the writer
 *     that passes text to the runtime's printf the internal error writer.
 *  4. Warnings are switched on and off by identifier ("QOB:Extract").
 */
#ifndef ZANQOB_MESSAGES_H
#define ZANQOB_MESSAGES_H

#include <stdarg.h>
#include <stdbool.h>

#include "zanqob/export.h"
#include "zanqob/output_handler.h"

/* Returns the printed length (the newline included), or the formatter's
 * result when it is below 1, in which case nothing is printed. */
ZANQOB_C_API int zanPrintErrorMsg(int id, ...) ZANQOB_NOEXCEPT;
ZANQOB_C_API int zanPrintErrorMsgV(int id, va_list args) ZANQOB_NOEXCEPT;

/* Null sends errors to standard error again. */
ZANQOB_C_API void zanSetInternalErrorHandler(zanOutputWriter writer) ZANQOB_NOEXCEPT;
/* True diverts errors into memory; false clears the internal error writer. */
ZANQOB_C_API void zanCaptureErrorMessage(bool capture) ZANQOB_NOEXCEPT;

ZANQOB_C_API void zanEnableWarning(const char* warningId) ZANQOB_NOEXCEPT;
ZANQOB_C_API void zanDisableWarning(const char* warningId) ZANQOB_NOEXCEPT;

/* The C runtime's low-level write, unchanged. */
ZANQOB_C_API int zanWrite(int fd, const void* buffer, unsigned int count) ZANQOB_NOEXCEPT;

#endif
