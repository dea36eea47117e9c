// The system's message texts for the error codes of the Windows calls
// (FormatMessageA over the system message table).  The texts carry no line
// end of their own.
#ifndef ZAN_PLATFORM_WIN_SYSTEM_MESSAGES_H
#define ZAN_PLATFORM_WIN_SYSTEM_MESSAGES_H

#include <cstdarg>

#include "win/types.h"

#define FORMAT_MESSAGE_ALLOCATE_BUFFER 0x00000100u
#define FORMAT_MESSAGE_IGNORE_INSERTS 0x00000200u
#define FORMAT_MESSAGE_FROM_SYSTEM 0x00001000u

extern "C" {
// Only FORMAT_MESSAGE_FROM_SYSTEM is served (inserts are never expanded);
// every language gets the English text.  With ALLOCATE_BUFFER, `buffer` is
// the address of a char pointer that receives a block for LocalFree.
// Returns the text's length, or 0 with ERROR_MR_MID_NOT_FOUND for a code
// that has no text.
DWORD FormatMessageA(DWORD flags, const void* source, DWORD messageId, DWORD languageId,
                     char* buffer, DWORD size, va_list* arguments);
void* LocalFree(void* block);
}

// The English text of `code`, or null when the table has none.
const char* winSystemMessageText(DWORD code);

#endif
