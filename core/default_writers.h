// The writers used when a host gives no handler.
#ifndef ZANQOB_CORE_DEFAULT_WRITERS_H
#define ZANQOB_CORE_DEFAULT_WRITERS_H

// Standard output with fputs, no flush; a null text writes the empty text.
int zanDefaultPrintWriter(const char* text);
// The internal error writer's result when one is set, otherwise standard
// error with fputs and a flush; a null text writes the empty text.
int zanDefaultErrorWriter(const char* text);

#endif
