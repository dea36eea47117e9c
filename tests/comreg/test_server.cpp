// A COM server module of the tests: it registers and removes its own class
// under its Windows name, as a generated server does at install time.
#include "zanqob/com_registration.h"

namespace {

const CLSID kClass = {0x5E4E7A11u, 0x0001u, 0x4000u, {0x80, 0, 0, 0, 0, 0, 0, 0x24}};
const GUID kLibrary = {0x5E4E7A11u, 0x0002u, 0x4000u, {0x80, 0, 0, 0, 0, 0, 0, 0x24}};

}  // namespace

extern "C" __attribute__((visibility("default"))) HRESULT DllRegisterServer() {
  return zanRegisterServer("comreg_test_server", &kClass, &kLibrary, 2, 7, "Test Server",
                           "ZanTest.Server", "ZanTest.Server.2", "Both");
}

extern "C" __attribute__((visibility("default"))) HRESULT DllUnregisterServer() {
  return zanUnregisterServer(&kClass, "ZanTest.Server", "ZanTest.Server.2");
}
