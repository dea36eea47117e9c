// An open registry key, closed when it goes.
#ifndef ZANQOB_COMREG_REGISTRY_KEY_H
#define ZANQOB_COMREG_REGISTRY_KEY_H

#include "win/registry.h"

namespace zan {

class RegistryKey {
 public:
  RegistryKey() = default;
  ~RegistryKey() {
    if (key_) RegCloseKey(key_);
  }
  RegistryKey(const RegistryKey&) = delete;
  RegistryKey& operator=(const RegistryKey&) = delete;

  HKEY get() const { return key_; }
  // For the calls that open a key into an HKEY; the key held is closed.
  HKEY* out() {
    if (key_) RegCloseKey(key_);
    key_ = nullptr;
    return &key_;
  }

 private:
  HKEY key_ = nullptr;
};

}  // namespace zan

#endif
