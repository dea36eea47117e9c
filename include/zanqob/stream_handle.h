/* Archive streams handed to C hosts.
 *
 * A zanStreamHandle holds one shared reference to an input stream over an
 * archive.  Extractors made from it keep their own reference, so the handle
 * may be destroyed as soon as the initialiser that took it has returned.
 * The memory given to zanGetStreamFromArraySrc is read in place: it must
 * stay valid and unchanged until the handle is destroyed and every
 * initialisation that uses it has returned.
 */
#ifndef ZANQOB_STREAM_HANDLE_H
#define ZANQOB_STREAM_HANDLE_H

#include <stdint.h>

#include "zanqob/export.h"

typedef struct zanStreamHandle_* zanStreamHandle;

/* A stream over the last `archiveSize` bytes of the module file (this
 * library's own file when `modulePath` is null), positioned at their first
 * byte.  Null on any failure, and when the size is not above 0 or exceeds
 * the file's length. */
ZANQOB_C_API zanStreamHandle zanGetEmbeddedPkaStream(const char* modulePath,
                                                     int32_t archiveSize) ZANQOB_NOEXCEPT;

/* A stream over `length` bytes at `data`; null for a null pointer or a
 * length below 1. */
ZANQOB_C_API zanStreamHandle zanGetStreamFromArraySrc(const void* data,
                                                      int32_t length) ZANQOB_NOEXCEPT;

/* Releases the handle's reference and frees it; null is ignored. */
ZANQOB_C_API void zanDestroyStream(zanStreamHandle handle) ZANQOB_NOEXCEPT;

#endif
