// The registry calls, over a store of our own kept in one file (see
// registry_store.h).  Only HKEY_CLASSES_ROOT and keys opened below it exist.
// Key and value names compare without case and keep the case they were
// made with; subkeys enumerate sorted by their upper-case names.  Each call
// is atomic across the threads and processes that share the store file.
#ifndef ZAN_PLATFORM_WIN_REGISTRY_H
#define ZAN_PLATFORM_WIN_REGISTRY_H

#include <cstdint>

#include "win/com_types.h"
#include "win/last_error.h"  // the codes the calls answer
#include "win/types.h"

typedef struct HKEY__* HKEY;
typedef HKEY* PHKEY;
typedef DWORD REGSAM;
typedef unsigned char BYTE;
typedef struct _SECURITY_ATTRIBUTES SECURITY_ATTRIBUTES;

#define HKEY_CLASSES_ROOT (reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000000u)))

#define DELETE 0x00010000u
#define KEY_QUERY_VALUE 0x0001u
#define KEY_SET_VALUE 0x0002u
#define KEY_CREATE_SUB_KEY 0x0004u
#define KEY_ENUMERATE_SUB_KEYS 0x0008u
#define KEY_NOTIFY 0x0010u
#define KEY_CREATE_LINK 0x0020u
#define KEY_READ 0x00020019u
#define KEY_WRITE 0x00020006u
#define KEY_ALL_ACCESS 0x000F003Fu

#define REG_OPTION_NON_VOLATILE 0u
#define REG_CREATED_NEW_KEY 1u
#define REG_OPENED_EXISTING_KEY 2u

#define REG_NONE 0u
#define REG_SZ 1u
#define REG_EXPAND_SZ 2u
#define REG_BINARY 3u
#define REG_DWORD 4u
#define REG_MULTI_SZ 7u
#define REG_QWORD 11u

// A key name has at most this many characters; a value name at most 16383.
#define WIN_REG_MAX_KEY_NAME 255u
#define WIN_REG_MAX_VALUE_NAME 16383u

extern "C" {

// Makes every missing key of `subKey` (pieces separated by backslashes) and
// opens the last; creating needs KEY_CREATE_SUB_KEY on `key`.  Only
// non-volatile keys; class and security attributes are ignored.
LONG RegCreateKeyExA(HKEY key, const char* subKey, DWORD reserved, char* keyClass, DWORD options,
                     REGSAM access, const SECURITY_ATTRIBUTES* security, PHKEY result,
                     DWORD* disposition);
// Opens an existing key; a null or empty `subKey` opens `key` again.
LONG RegOpenKeyExA(HKEY key, const char* subKey, DWORD options, REGSAM access, PHKEY result);
// A null name is the default value.  Needs KEY_SET_VALUE.
LONG RegSetValueExA(HKEY key, const char* valueName, DWORD reserved, DWORD type, const BYTE* data,
                    DWORD size);
// Needs KEY_QUERY_VALUE.  `size` gives the room in `data` and receives the
// value's size; ERROR_MORE_DATA (with the size needed) when it does not fit.
LONG RegQueryValueExA(HKEY key, const char* valueName, DWORD* reserved, DWORD* type, BYTE* data,
                      DWORD* size);
// The `index`th subkey; `nameSize` gives the room in characters and
// receives the name's length.  Needs KEY_ENUMERATE_SUB_KEYS.
LONG RegEnumKeyExA(HKEY key, DWORD index, char* name, DWORD* nameSize, DWORD* reserved,
                   char* keyClass, DWORD* classSize, FILETIME* lastWrite);
// Deletes a key without subkeys: ERROR_ACCESS_DENIED when it has some.
LONG RegDeleteKeyA(HKEY key, const char* subKey);
LONG RegCloseKey(HKEY key);
// Deletes `subKey` and everything below it: the code of the first deletion
// that fails, else of the last (ERROR_SUCCESS).  A null or empty name is
// refused with ERROR_INVALID_PARAMETER, so the root is never emptied.
LONG RegDeleteTreeA(HKEY key, const char* subKey);

// Test hooks.
// Handles opened and not yet closed in this process.
long winRegistryOpenHandleCount(void);
// Refuses with ERROR_ACCESS_DENIED the operations of `what` (the flags
// below) at the key `path` (under HKEY_CLASSES_ROOT, compared without case;
// "" is the root) and every key below it.  A `valueName` narrows value
// writing to that one name ("" the default value); null means any.
#define WIN_REG_DENY_CREATE 1u
#define WIN_REG_DENY_SET_VALUE 2u
#define WIN_REG_DENY_DELETE 4u
void winRegistryDeny(unsigned what, const char* path, const char* valueName);
void winRegistryClearDenials(void);
// Called by a writer between writing its temporary file and renaming it
// into place; null removes the pause.
void winRegistrySetWriterPause(void (*pause)(void));
}

#endif
