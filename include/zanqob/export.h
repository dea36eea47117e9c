/* The one export marker of libzanqob.so.  Everything not marked is hidden.
 *
 * Conventions of the exported C interface:
 *  1. No C++ exception ever leaves a function declared with ZANQOB_C_API;
 *     C++ sees each of them declared ZANQOB_NOEXCEPT.
 *  2. Failures are reported by results: bool functions return false, the
 *     array interface returns 0/-1 (objects: null) and stores the failure as
 *     the calling thread's last error.
 *  3. Texts are NUL-terminated UTF-8 unless a name says UTF-16.
 *  4. Whatever the library hands out is freed by the matching destroy or free
 *     function it names, never by the caller's own free().
 */
#ifndef ZANQOB_EXPORT_H
#define ZANQOB_EXPORT_H

#define ZANQOB_API __attribute__((visibility("default")))

#ifdef __cplusplus
#define ZANQOB_C_API extern "C" ZANQOB_API
#define ZANQOB_NOEXCEPT noexcept
#define ZANQOB_BEGIN_C extern "C" {
#define ZANQOB_END_C }
#else
#define ZANQOB_C_API ZANQOB_API
#define ZANQOB_NOEXCEPT
#define ZANQOB_BEGIN_C
#define ZANQOB_END_C
#endif

#endif
