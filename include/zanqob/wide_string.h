/* UTF-16 texts: the utility library's conversions reached through this
 * library, and a reusable buffer for converting local-code-page text.
 *
 *  1. A WcsStackPointer belongs to one thread at a time; nothing locks it.
 *  2. Its buffer is its inline storage until a text needs more; a larger
 *     buffer comes from the utility library's allocator and is freed by
 *     deleteWcsStackPointer or deleteWcsStackPointer_hPtr.
 *  3. None of these functions takes a lock.
 */
#ifndef ZANQOB_WIDE_STRING_H
#define ZANQOB_WIDE_STRING_H

#include <stddef.h>
#include <stdint.h>
#ifndef __cplusplus
#include <uchar.h>
#endif

#include "zanqob/export.h"

ZANQOB_BEGIN_C

enum { zanWcsInlineCapacity = 1024 };

/* Field order is part of the exported interface. */
typedef struct WcsStackPointer {
  char16_t* buffer;                        /* storage, a heap buffer, or null */
  char16_t storage[zanWcsInlineCapacity];  /* the inline storage */
  int32_t capacity;                        /* code units the buffer holds */
} WcsStackPointer;

ZANQOB_END_C

/* Makes a record when *holder is null, then points its buffer at the inline
 * storage (a heap buffer in use is not freed: see deleteWcsStackPointer_hPtr).
 * A null holder, or no memory for the record, leaves everything as it was. */
ZANQOB_C_API void initializeWcsStackPointer(WcsStackPointer** holder) ZANQOB_NOEXCEPT;
/* Frees a heap buffer and the record; null is ignored. */
ZANQOB_C_API void deleteWcsStackPointer(WcsStackPointer* record) ZANQOB_NOEXCEPT;
/* Frees a heap buffer and leaves the buffer null; the record stays. */
ZANQOB_C_API void deleteWcsStackPointer_hPtr(WcsStackPointer* record) ZANQOB_NOEXCEPT;

/* Converts the text into the record's buffer as NUL-terminated UTF-16,
 * growing it when needed; returns the code units converted (the NUL not
 * counted).  -2 when a larger buffer cannot be had: the buffer is then null
 * and the next conversion makes a new one.  -1 for a null record or text. */
ZANQOB_C_API int plMbstowcs(WcsStackPointer* record, const char* text) ZANQOB_NOEXCEPT;

/* The utility library's conversions, with its arguments and results. */
ZANQOB_C_API int utf16_to_lcp_n_fcn(char* dest, size_t* len, const char16_t* src,
                                    size_t n) ZANQOB_NOEXCEPT;
ZANQOB_C_API size_t utf16_strlen_fcn(const char16_t* text) ZANQOB_NOEXCEPT;
ZANQOB_C_API char16_t* utf16_strncpy_fcn(char16_t* dest, const char16_t* src,
                                         size_t n) ZANQOB_NOEXCEPT;
ZANQOB_C_API char16_t* utf16_strdup_fcn(const char16_t* text) ZANQOB_NOEXCEPT;

#endif
