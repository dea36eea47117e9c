// Printing catalogue messages: errors by id, message texts, and messages
// raised as interpreter errors.  Each call formats into a 2048-byte buffer
// of its own; nothing here takes the global runtime lock.
#ifndef ZANQOB_CORE_MESSAGE_PRINTING_H
#define ZANQOB_CORE_MESSAGE_PRINTING_H

#include <cstdarg>
#include <cstddef>
#include <string>

#include "core/message_ids.h"

// Size of the buffer each formatting call owns.
inline constexpr std::size_t zanMessageBufferSize = 2048;

// The unformatted text of an id in the message context's language; empty
// for an unknown id.
std::string zanGetMessageText(int id);

// Raises the formatted message as an interpreter error under errorId (such
// as "ZELCOR:getqobuserdata:BadKeyType").  Does not return.
[[noreturn]] void zanRaiseCatalogError(const char* errorId, int id, ...);

#endif
