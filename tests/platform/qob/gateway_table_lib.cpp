// Stands in for the runtime support library's table of built-ins: its two
// gateways answer with fixed texts so a test can tell which one ran.
#include <stdint.h>

#include "ry/ry.h"

namespace {
void first(int, ryArray* plhs[], int nrhs, const ryArray**) {
  plhs[0] = ryCreateString(nrhs == 1 ? "first with one input" : "first");
}
void second(int, ryArray* plhs[], int, const ryArray**) { plhs[0] = ryCreateString("second"); }

void* const kList[] = {reinterpret_cast<void*>(&first), reinterpret_cast<void*>(&second), nullptr};
struct Record {
  void* const* list;
  uintptr_t id1;
  uintptr_t id2;
  uintptr_t count;
} const kRecord = {kList, 1, 2, 2};
}  // namespace

extern "C" __attribute__((visibility("default"))) const void* QueryQLFcnTable_zanqob() { return &kRecord; }
