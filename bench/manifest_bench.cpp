// A hostile manifest must be refused about as fast as a real one is read:
// one nested 100,000 deep (700 KB) against the anchor, a small complete
// manifest, and one at the deepest nesting allowed.  Report each as a ratio
// of the anchor measured in the same run.
#include <benchmark/benchmark.h>

#include <string>

#include "manifest/manifest_loader.h"
#include "zanqob/component_data.h"

namespace {

const char kMinimal[] =
    "<manifest default-config=\"c\">\n"
    "  <configuration id=\"c\">\n"
    "    <session-key>s</session-key>\n"
    "    <public-key>p</public-key>\n"
    "    <zelcor-path><path-item ref=\"d\"/></zelcor-path>\n"
    "    <java-class-path/>\n"
    "    <library-path/>\n"
    "    <application-options/>\n"
    "    <runtime-options/>\n"
    "    <warning-state/>\n"
    "    <prefdir ref=\"d\"/>\n"
    "    <main-function ref=\"f\"/>\n"
    "    <public-functions/>\n"
    "  </configuration>\n"
    "  <directory id=\"d\" path=\"code\"/>\n"
    "  <function id=\"f\">\n"
    "    <name>main</name>\n"
    "    <inputs/>\n"
    "    <outputs/>\n"
    "  </function>\n"
    "</manifest>\n";

std::string nested(int depth) {
  std::string text = "<manifest>";
  for (int i = 1; i < depth; ++i) text += "<x>";
  for (int i = 1; i < depth; ++i) text += "</x>";
  return text + "</manifest>";
}

void load(benchmark::State& state, const std::string& text, bool expectRecord) {
  for (auto _ : state) {
    zan_component_data* record = zan::loadManifestToComponentData("uuid", text.c_str());
    if ((record != nullptr) != expectRecord) state.SkipWithError("unexpected outcome");
    zanDestroyComponentData(record);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_SmallManifestRead(benchmark::State& state) { load(state, kMinimal, true); }
void BM_DeepestAllowedRefusedByTheReader(benchmark::State& state) {
  load(state, nested(1000), false);
}
void BM_HundredThousandDeepRefused(benchmark::State& state) { load(state, nested(100000), false); }

}  // namespace

BENCHMARK(BM_SmallManifestRead)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DeepestAllowedRefusedByTheReader)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HundredThousandDeepRefused)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
