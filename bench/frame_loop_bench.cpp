// The main loop's own cost on the busiest level: one logic step and one (empty) draw, with
// moved objects drawn between steps (Arg 1, as in a window) or not (Arg 0, headless).
// Compare the two within one run.
#include <benchmark/benchmark.h>

#include "tests/game/hazards/level_scene.h"

namespace {

using namespace hl;

void BM_FrameWithInterpolation(benchmark::State& state) {
  test::LevelScene scene;
  int busiest = 0;
  size_t most = 0;
  for (int road = 0; road < static_cast<int>(scene.lm().roadsTemplates.size()); ++road) {
    scene.BeginRoad(road, false);
    scene.Frame();
    if (size_t n = GameObject::FindGameObjectsWithTag("Obstacle").size(); n > most) most = n, busiest = road;
  }
  scene.BeginRoad(busiest, false);
  scene.Frame();
  scene.gm().GameStart();
  scene.Seconds(2);
  test::GameLoop().SetInterpolation(state.range(0) != 0);
  size_t objects = 0;
  SceneManager::ForEachLoadedObject([&](GameObject&) { ++objects; });
  for (auto _ : state) scene.Frame();
  test::GameLoop().SetInterpolation(false);
  state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(BM_FrameWithInterpolation)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
