/* Named user data of a component instance: arrays the host stores and the
 * component's script code reads back (getqobuserdata / setqobuserdata).
 *
 *  1. An instance id below zero selects the active instance; any other id
 *     the instance with that id.  Without such an instance the functions
 *     print a catalogue message and fail.
 *  2. The instance keeps its own shared copy of every array stored; the
 *     caller's array stays the caller's.  Stored arrays go with the
 *     instance's data.
 *  3. No lock is taken: one instance's user data is not for use from
 *     several threads at once.
 */
#ifndef ZANQOB_USER_DATA_H
#define ZANQOB_USER_DATA_H

#ifndef __cplusplus
#include <stdbool.h>
#endif

#include "ry/types.h"
#include "zanqob/export.h"

/* False also for a null key or array. */
ZANQOB_C_API bool zanSetQOBUserData(int id, const char* key, const ryArray* value) ZANQOB_NOEXCEPT;
/* A shared copy of the stored array (the caller's), or null. */
ZANQOB_C_API ryArray* zanGetQOBUserData(int id, const char* key) ZANQOB_NOEXCEPT;
/* Stores the value of every "-qobuserdata key:value" pair of the argument
 * list (the switch in any letter case) and removes the switches and pairs
 * from the list, which is compacted in place; returns the new count. */
ZANQOB_C_API int zanSetCmdLineUserData(int id, int argc, char** argv) ZANQOB_NOEXCEPT;

#endif
