/* Generated spreadsheet add-ins and COM components as members of their
 * component category: registering and removing one class, listing the
 * registered ones with their type libraries, and removing a whole
 * component by its type-library record.  Every call answers an HRESULT,
 * takes no lock of the library, and leaves the calling thread's COM state
 * as it found it (a thread without COM gets a single-threaded apartment
 * only for the step that needs one). */
#ifndef ZANQOB_COMPONENT_CATEGORIES_H
#define ZANQOB_COMPONENT_CATEGORIES_H

#include <stdint.h>

#include "zanqob/component_info.h"
#include "zanqob/export.h"
#include "zanqob/guid.h"

/* Registers the category when its key is missing (an existing description
 * stays), then the server as zanRegisterServer does with the threading
 * model "Both", then marks the class.  The first failure is the result;
 * what was written before it stays. */
ZANQOB_C_API HRESULT zanRegisterZelCorXLComponent(const char* moduleName, const CLSID* clsid,
                                                  const GUID* libid, uint16_t major,
                                                  uint16_t minor, const char* friendlyName,
                                                  const char* versionIndependentProgId,
                                                  const char* progId) ZANQOB_NOEXCEPT;
ZANQOB_C_API HRESULT zanRegisterZelCorCOMComponent(const char* moduleName, const CLSID* clsid,
                                                   const GUID* libid, uint16_t major,
                                                   uint16_t minor, const char* friendlyName,
                                                   const char* versionIndependentProgId,
                                                   const char* progId) ZANQOB_NOEXCEPT;

/* Takes the class's category mark away when the category manager can be
 * had (else the mark stays, unreported), then answers zanUnregisterServer.
 * E_INVALIDARG for a null class, with nothing removed. */
ZANQOB_C_API HRESULT zanUnRegisterZelCorXLComponent(const CLSID* clsid,
                                                    const char* versionIndependentProgId,
                                                    const char* progId) ZANQOB_NOEXCEPT;
ZANQOB_C_API HRESULT zanUnRegisterZelCorCOMComponent(const CLSID* clsid,
                                                     const char* versionIndependentProgId,
                                                     const char* progId) ZANQOB_NOEXCEPT;

/* The type libraries of the classes in the categories of `categoryMask`
 * (1 add-ins, 2 COM components), as zanGetLIBIDInfo describes them with
 * `major`, `minor` and `details`, appended in class order.  A non-null
 * `componentName` keeps only the classes whose version-independent ProgID,
 * up to its first point, is that name exactly; an empty name keeps none.
 * A class without a complete in-process registration is passed over, as
 * is one whose library and registered version are already in the list.
 * E_INVALIDARG for a null output; the HRESULT of COM when the classes
 * cannot be listed.  Free the list with zanFreeComponentInfo. */
ZANQOB_C_API HRESULT zanGetComponentInfo(const char* componentName, int major, int minor,
                                         int details, unsigned int categoryMask,
                                         _TYPELIB_INFO** info) ZANQOB_NOEXCEPT;

#ifdef __cplusplus
/* Removes one record's component: its type library's registration (both
 * system kinds) and, for each class of the record, its add-in category
 * mark and its server keys.  Only this record, not those after it.  An
 * identifier that does not read back as the record's own text is left
 * alone.  Every step is tried; the first failure is the result: E_INVALIDARG
 * for an identifier left alone, E_FAIL for a server removal that failed,
 * the HRESULT of a library removal that failed for another reason than the
 * library not being registered.  What is already gone is no failure.
 * E_INVALIDARG for a null record.  C++ linkage. */
ZANQOB_API HRESULT zanUnRegisterComponent(_TYPELIB_INFO* record);
#endif

#endif
