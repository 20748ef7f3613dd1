// The main loop's own cost on the busiest level while the car drives it: one logic step and
// one (empty) draw, with moved objects drawn between steps (Arg 1, as in a window) or not
// (Arg 0, headless). Compare the two within one run.
#include <benchmark/benchmark.h>

#include "bench/busiest_drive.h"
#include "engine/scene/scene.h"

namespace {

using namespace hl;

void BM_FrameWithInterpolation(benchmark::State& state) {
  bench::BusiestDrive drive;
  test::GameLoop().SetInterpolation(state.range(0) != 0);
  size_t objects = 0;
  SceneManager::ForEachLoadedObject([&](GameObject&) { ++objects; });
  double placed = 0;
  for (auto _ : state) {
    state.SetIterationTime(drive.Frame());
    placed += static_cast<double>(test::GameLoop().interpolated());
  }
  test::GameLoop().SetInterpolation(false);
  drive.Count(state);
  state.counters["objects"] = static_cast<double>(objects);
  state.counters["placed_between_steps"] = benchmark::Counter(placed, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FrameWithInterpolation)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
