// Utility-library printing.  ktPrintf formats its text and hands it to the
// print callback with the print context; ktErrorPrintf hands it to the same
// callback with the error context.  With no print callback, text goes to
// standard output and standard error.  Callers exchange the callbacks to
// capture or redirect everything the utility library prints.
#ifndef KIT_PRINT_H
#define KIT_PRINT_H

#include <stdarg.h>

#ifdef __cplusplus
extern "C" {
#endif

// Receives one formatted piece of text; returns what ktPrintf returns.
typedef int (*ktPrintCallback)(const char* text, void* context);
// Called by ktFlush with the print context.
typedef void (*ktFlushCallback)(void* context);

// Exchanges the current print callback, print context, flush callback and
// error context with *print, *printContext, *flush and *errorContext; a
// second call with the same four variables restores the previous ones.
// A null pointer argument leaves that value alone.
void ktSwapVprintfCallbacks(ktPrintCallback* print, void** printContext, ktFlushCallback* flush,
                            void** errorContext);

// Exchanges the calling thread's print capture with *print and *context: while
// a capture is set, what ktPrintf and ktVprintf print on this thread goes to
// it alone, whatever callbacks are installed for the process.  A null
// callback ends the capture; a second call with the same two variables
// restores the previous one.  Other threads are never affected.
void ktSwapThreadPrintCapture(ktPrintCallback* print, void** context);

// Return the callback's result, or the number of characters written to the
// standard stream; a negative value for a bad format or a failed write.
int ktPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
int ktVprintf(const char* format, va_list args);
int ktErrorPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
void ktFlush(void);

#ifdef __cplusplus
}
#endif

#endif
