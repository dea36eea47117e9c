// Apartments per thread: a count of initialisations and the mode of the
// first.
#include "win/com_objects.h"

namespace {

struct Apartment {
  int count = 0;
  DWORD mode = 0;
};

thread_local Apartment apartment;

}  // namespace

extern "C" HRESULT CoInitializeEx(void*, DWORD mode) {
  if (mode != COINIT_MULTITHREADED && mode != COINIT_APARTMENTTHREADED) return E_INVALIDARG;
  if (apartment.count == 0) {
    apartment.mode = mode;
    apartment.count = 1;
    return S_OK;
  }
  if (apartment.mode != mode) return RPC_E_CHANGED_MODE;
  ++apartment.count;
  return S_FALSE;
}

extern "C" HRESULT CoInitialize(void* reserved) {
  return CoInitializeEx(reserved, COINIT_APARTMENTTHREADED);
}

extern "C" void CoUninitialize(void) {
  if (apartment.count > 0) --apartment.count;
}

extern "C" int winComInitCount(void) { return apartment.count; }

extern "C" int winComApartmentMode(void) {
  return apartment.count > 0 ? static_cast<int>(apartment.mode) : -1;
}
