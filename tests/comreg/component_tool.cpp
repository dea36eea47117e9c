// A child process of the component tests: lists the registered components
// by category and by name, removes the add-in by its record, lists again.
#include <cstdio>

#include "support/component_listing.h"
#include "zanqob/component_categories.h"

namespace {

int list(const char* name, unsigned mask, int details, _TYPELIB_INFO** keep = nullptr) {
  _TYPELIB_INFO* info = nullptr;
  const HRESULT hr = zanGetComponentInfo(name, 0, 0, details, mask, &info);
  if (hr != 0) return 1;
  if (name) {
    std::printf("name %s\n", name);
  } else {
    std::printf("mask %u\n", mask);
  }
  for (const std::string& line : zantest::componentLines(info)) std::printf("%s\n", line.c_str());
  if (keep) {
    *keep = info;
  } else {
    zanFreeComponentInfo(&info);
  }
  return 0;
}

}  // namespace

int main() {
  _TYPELIB_INFO* addIn = nullptr;
  if (list(nullptr, 1, 0) || list(nullptr, 2, 0) || list(nullptr, 3, 0) ||
      list("Adder", 3, 1, &addIn) || !addIn) {
    return 1;
  }
  std::printf("removed %d\n", static_cast<int>(zanUnRegisterComponent(addIn)));
  zanFreeComponentInfo(&addIn);
  return list(nullptr, 3, 0);
}
