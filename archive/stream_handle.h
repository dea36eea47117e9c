// What a zanStreamHandle holds, for the initialisers that take one.
#ifndef ZAN_ARCHIVE_STREAM_HANDLE_H
#define ZAN_ARCHIVE_STREAM_HANDLE_H

#include <istream>
#include <memory>

#include "zanqob/stream_handle.h"

struct zanStreamHandle_ {
  std::shared_ptr<std::istream> stream;
};

// The handle's stream (a new shared reference); null for a null handle.
std::shared_ptr<std::istream> zanStreamOfHandle(zanStreamHandle handle);

#endif
