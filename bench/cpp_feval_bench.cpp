// The cost of a call with array lists (zancppFeval) against zanFeval of the
// same gateway on native arrays, with one and with seven inputs and
// outputs; and the growth of a list by add, whose slot block is taken anew
// at its exact size on every add past five entries.
#include <benchmark/benchmark.h>

#include <vector>

#include "noop_engine.h"
#include "zanqob/array_buffer.h"
#include "zanqob/array_calls.h"
#include "zanqob/array_creation.h"
#include "zanqob/feval.h"

namespace {

// The input list of n entries over one double scalar handle, its counts
// the list's.
struct InputList {
  explicit InputList(int n) {
    zancppGetArrayBuffer(&list, 0);
    zanGetScalarDouble(&value, 1, 0, 0);
    for (int i = 0; i < n; ++i) list->add(value);
  }
  ~InputList() {
    list->release();
    value->release();
  }
  array_buffer* list = nullptr;
  array_ref* value = nullptr;
};

void BM_ZanFeval(benchmark::State& state) {
  NoopEngine& e = NoopEngine::get();
  const int n = static_cast<int>(state.range(0));
  std::vector<ryArray*> inputs(static_cast<size_t>(n), e.input);
  std::vector<ryArray*> outputs(static_cast<size_t>(n), nullptr);
  for (auto _ : state) {
    bool ok = zanFeval(&e.instance, "fill", n, outputs.data(), n, inputs.data());
    for (ryArray*& a : outputs) {
      ryDestroyArray(a);
      a = nullptr;
    }
    benchmark::DoNotOptimize(ok);
  }
}
BENCHMARK(BM_ZanFeval)->Arg(1)->Arg(7);

void BM_ZancppFeval(benchmark::State& state) {
  NoopEngine& e = NoopEngine::get();
  const int n = static_cast<int>(state.range(0));
  InputList rhs(n);
  for (auto _ : state) {
    array_buffer* lhs = nullptr;
    int rc = zancppFeval(&e.instance, "fill", n, &lhs, rhs.list);
    if (lhs) lhs->release();
    benchmark::DoNotOptimize(rc);
  }
}
BENCHMARK(BM_ZancppFeval)->Arg(1)->Arg(7);

void BM_ListAdd(benchmark::State& state) {
  const auto n = static_cast<size_t>(state.range(0));
  array_ref* value = nullptr;
  zanGetScalarDouble(&value, 1, 0, 0);
  for (auto _ : state) {
    array_buffer* list = nullptr;
    zancppGetArrayBuffer(&list, 0);
    for (size_t i = 0; i < n; ++i) list->add(value);
    list->release();
  }
  value->release();
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ListAdd)->RangeMultiplier(10)->Range(10, 10000)->Complexity();

}  // namespace

BENCHMARK_MAIN();
