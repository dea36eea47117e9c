// An engine instance without script files, with registered gateways that
// do next to nothing, for measuring what the library adds to a call.
#ifndef ZANQOB_BENCH_NOOP_ENGINE_H
#define ZANQOB_BENCH_NOOP_ENGINE_H

#include <cstdint>

#include "qob/instance.h"
#include "ry/ry.h"
#include "vek/vek_file_reader.h"

class NoScripts : public QfileReader {
 public:
  char* read(uint64_t*, ktMemoryContext*, const char*, ioErrorMessage* error) override {
    if (error) *error = 1;
    return nullptr;
  }
};

// "noop" does nothing; "fill" gives each output asked for a shared copy of
// the first input.
inline void noopGateway(int, ryArray**, int, const ryArray**) {}
inline void fillGateway(int nlhs, ryArray* plhs[], int, const ryArray** prhs) {
  for (int k = 0; k < nlhs; ++k) plhs[k] = ryCreateSharedDataCopy(prhs[0]);
}

struct NoopEngine {
  NoopEngine() : instance(qobOptions(), new NoScripts, new VekFileReader), input(ryCreateDoubleScalar(1)) {
    qobRegisterExternalFunction(&instance, "noop", noopGateway);
    qobRegisterExternalFunction(&instance, "fill", fillGateway);
  }
  ~NoopEngine() { ryDestroyArray(input); }
  NoopEngine(const NoopEngine&) = delete;
  NoopEngine& operator=(const NoopEngine&) = delete;

  static NoopEngine& get() {
    static NoopEngine e;
    return e;
  }

  qobInstance instance;
  ryArray* input;
};

#endif
