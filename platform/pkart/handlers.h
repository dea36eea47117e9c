// Process-wide text handlers of the archive runtime.  Why an extraction
// failed goes to the error handler (standard error until one is set); the
// output handler (standard output until one is set) is kept for the text an
// extraction may show, and nothing writes to it yet.  Setting an empty
// callable restores the default writer.
#ifndef PKART_HANDLERS_H
#define PKART_HANDLERS_H

#include <functional>

using pkartTextFunction = std::function<int(const char*)>;

void set_pkart_output_handler(const pkartTextFunction& handler);
void set_pkart_error_handler(const pkartTextFunction& handler);

// Sends one line of text to the current handler.  Never throws.
void pkartWriteOutput(const char* text);
void pkartWriteError(const char* text);

#endif
