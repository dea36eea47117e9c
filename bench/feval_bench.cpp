// The cost of a call through zanFeval against calling the engine directly:
// one input, no output, a registered gateway that does nothing.  The
// difference is what the library adds to every call (the error-mode guard,
// the scratch output and the exception boundary).  The difference is a few
// percent of a call, less than a loaded machine's drift between two runs:
// run with --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true
// so that both sides of each pair see the same load.
#include <benchmark/benchmark.h>

#include <memory>

#include "noop_engine.h"
#include "zanqob/feval.h"
#include "ratio_reporter.h"

namespace {

using Engine = NoopEngine;

Engine& engine() { return NoopEngine::get(); }

void BM_EngineDirect(benchmark::State& state) {
  Engine& e = engine();
  ryArray* inputs[1] = {e.input};
  for (auto _ : state) {
    ryArray* scratch = nullptr;
    bool ok = e.instance.CallZELCORFunction("noop", 0, &scratch, 1, inputs);
    ryDestroyArray(scratch);
    benchmark::DoNotOptimize(ok);
  }
}
BENCHMARK(BM_EngineDirect);

void BM_ZanFeval(benchmark::State& state) {
  Engine& e = engine();
  ryArray* inputs[1] = {e.input};
  for (auto _ : state) {
    bool ok = zanFeval(&e.instance, "noop", 0, nullptr, 1, inputs);
    benchmark::DoNotOptimize(ok);
  }
}
BENCHMARK(BM_ZanFeval);

void BM_ZanFevalActiveInstance(benchmark::State& state) {
  Engine& e = engine();
  ryArray* inputs[1] = {e.input};
  for (auto _ : state) {
    bool ok = zanFeval(nullptr, "noop", 0, nullptr, 1, inputs);
    benchmark::DoNotOptimize(ok);
  }
}
BENCHMARK(BM_ZanFevalActiveInstance);

}  // namespace

int main(int argc, char** argv) {
  return runWithRatios(argc, argv,
                       {{"BM_ZanFeval", "BM_EngineDirect"}, {"BM_ZanFevalActiveInstance", "BM_EngineDirect"}});
}
