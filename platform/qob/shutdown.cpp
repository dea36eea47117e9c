#include "qob/shutdown.h"

#include <atomic>

namespace {
std::atomic<int> inhibitions{0};
}

extern "C" {

void qob_inhibit_shutdown(void) { ++inhibitions; }

void qob_uninhibit_shutdown(void) {
  int held = inhibitions.load();
  while (held > 0 && !inhibitions.compare_exchange_weak(held, held - 1)) {
  }
}

int qob_shutdown_inhibit_count(void) { return inhibitions.load(); }
}
