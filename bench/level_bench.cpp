// Level building and the game logic of a busy level, on the game's own data (no rendering).
#include <benchmark/benchmark.h>

#include "engine/path/road_path.h"
#include "tests/game/hazards/level_scene.h"

namespace {

using namespace hl;

// The road with the longest path, and the one with the most hazard parts.
struct Extremes {
  int longest = 0;
  int busiest = 0;
};

Extremes FindExtremes(test::LevelScene& scene) {
  Extremes e;
  float longest = 0;
  size_t most = 0;
  for (int road = 0; road < static_cast<int>(scene.lm().roadsTemplates.size()); ++road) {
    scene.BeginRoad(road, false);
    scene.Frame();
    if (float l = scene.lm().curRoadPath->length(); l > longest) longest = l, e.longest = road;
    if (size_t n = GameObject::FindGameObjectsWithTag("Obstacle").size(); n > most) most = n, e.busiest = road;
  }
  return e;
}

// One LevelBegin of the longest road: road, hazards, props, road and embankment meshes and the
// scenery (the previous build's removal at the end of the frame is not counted).
void BM_LevelBegin(benchmark::State& state) {
  test::LevelScene scene;
  const int road = FindExtremes(scene).longest;
  LevelManager& lm = scene.lm();
  lm.forcedRoadIndex = road;
  size_t objects = 0;
  for (auto _ : state) {
    lm.OnLevelBegin();
    state.PauseTiming();
    objects = lm.curRoadPath->gameObject().childCount();
    SceneManager::EndOfFrame();
    state.ResumeTiming();
  }
  lm.forcedRoadIndex = -1;
  state.counters["props_and_scenery"] = static_cast<double>(objects);
  state.counters["road_length"] = lm.curRoadPath->length();
}
BENCHMARK(BM_LevelBegin)->Unit(benchmark::kMillisecond);

// One frame of game logic on the level with the most hazards, the run started and every hazard
// moving: updates, contacts, routines, tweens, late updates, end of frame.
void BM_FrameBusiestLevel(benchmark::State& state) {
  test::LevelScene scene;
  const int road = FindExtremes(scene).busiest;
  scene.BeginRoad(road, false);
  scene.Frame();
  scene.gm().GameStart();
  scene.Seconds(8);  // past every hazard's first cycle
  for (auto _ : state) scene.Frame();
  state.counters["hazard_parts"] = static_cast<double>(GameObject::FindGameObjectsWithTag("Obstacle").size());
}
BENCHMARK(BM_FrameBusiestLevel)->Unit(benchmark::kMicrosecond);

}  // namespace
