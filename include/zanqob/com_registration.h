/* Registration of COM server classes under HKEY_CLASSES_ROOT.  On Linux the
 * registry is a file of the library's own (QOB_REGISTRY_FILE names it): a
 * registered server is data only, and nothing starts a server from it.
 * Both functions answer an HRESULT; registration has no rollback. */
#ifndef ZANQOB_COM_REGISTRATION_H
#define ZANQOB_COM_REGISTRATION_H

#include <stdint.h>

#include "zanqob/export.h"
#include "zanqob/guid.h"

/* Writes "CLSID\{clsid}" with its server key ("LocalServer32" when
 * `moduleName` contains ".exe", else "InprocServer32" with the threading
 * model), "ProgID", "VersionIndependentProgID" and "TypeLib" (with the
 * version "major.minor"), and the two ProgID keys that lead back to the
 * class.  `moduleName` is the name under which the server is loaded in this
 * process.  A null friendly name or threading model leaves that value out.
 * E_INVALIDARG for a null argument or a ProgID that is not one key name or
 * that names a root key ("CLSID", "TypeLib", "Interface", "Component
 * Categories"); E_FAIL for a module that is not loaded; E_UNEXPECTED when
 * its path cannot be read or is longer than 511 bytes; E_ACCESSDENIED when
 * a key or value cannot be written (the earlier ones stay). */
ZANQOB_C_API HRESULT zanRegisterServer(const char* moduleName, const CLSID* clsid,
                                       const GUID* libid, uint16_t major, uint16_t minor,
                                       const char* friendlyName,
                                       const char* versionIndependentProgId, const char* progId,
                                       const char* threadingModel) ZANQOB_NOEXCEPT;

/* Deletes the class key and, when their "CLSID" subkey names this class,
 * the two ProgID keys, each with everything below it.  Keys that are
 * missing are no failure.  E_INVALIDARG as for registration; E_FAIL when a
 * deletion fails (the later keys are left). */
ZANQOB_C_API HRESULT zanUnregisterServer(const CLSID* clsid, const char* versionIndependentProgId,
                                         const char* progId) ZANQOB_NOEXCEPT;

#endif
