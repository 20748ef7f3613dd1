// Level building and the game logic of a busy level, on the game's own data (no rendering).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

#include "bench/busiest_drive.h"
#include "engine/input/input.h"
#include "engine/ui/ui_system.h"
#include "engine/path/road_path.h"
#include "engine/render/system/render_system.h"
#include "engine/render/gl/window.h"
#include "engine/physics/physics_world.h"
#include "game/core/profile/player_data.h"
#include "tests/game/hazards/level_scene.h"

namespace {

using namespace hl;
using bench::BusiestDrive;
using bench::FindExtremes;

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

// One frame of game logic on the level with the most hazards while the car drives it:
// scripted pointer, updates, contacts, routines, tweens, late updates, end of frame.
void BM_FrameBusiestLevel(benchmark::State& state) {
  BusiestDrive drive;
  for (auto _ : state) state.SetIterationTime(drive.Frame());
  drive.Count(state);
}
BENCHMARK(BM_FrameBusiestLevel)->UseManualTime()->Unit(benchmark::kMicrosecond);

// One contact pass of the busiest level while the car drives it: the contacts phase of each
// frame of the drive, as the frame loop ran it.
void BM_ContactsBusiestLevel(benchmark::State& state) {
  BusiestDrive drive;
  PhysicsWorld::TimeSteps(true);
  double synced = 0, tested = 0;
  for (auto _ : state) {
    drive.Frame();
    const PhysicsStepReport& step = PhysicsWorld::LastStep();
    state.SetIterationTime(step.seconds);
    synced += static_cast<double>(step.synced);
    tested += static_cast<double>(step.pairsTested);
  }
  PhysicsWorld::TimeSteps(false);
  drive.Count(state);
  state.counters["synced_per_pass"] = benchmark::Counter(synced, benchmark::Counter::kAvgIterations);
  state.counters["pairs_tested_per_pass"] = benchmark::Counter(tested, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ContactsBusiestLevel)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The busiest road drawn in a window while the car drives it (the road is built with a GPU, so
// its scenery is merged as in the game): the time of each frame's drawing, and the most draw
// calls a frame took (scene, UI and overlay). Every eighth frame is drawn, so that the run covers
// a whole drive of the road, start screen to finish.
void BM_DrawBusiestLevel(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no DISPLAY: run under xvfb-run for the GL backend");
    return;
  }
  WindowOptions o;
  o.hidden = true;
  o.width = 540;
  o.height = 1124;
  std::string error;
  auto window = Window::Create(o, &error);
  if (!window || !RenderSystem::UseWindow(*window, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  int most = 0;
  {
    BusiestDrive drive;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
      for (int i = 0; i < 8; ++i) drive.Frame();
      const auto t0 = Clock::now();
      RenderSystem::Render();
      state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
      most = std::max(most, RenderSystem::lastFrameDrawCalls());
    }
    drive.Count(state);
  }
  state.counters["draw_calls_max"] = most;
  window.reset();  // back to the null backend
}
BENCHMARK(BM_DrawBusiestLevel)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(500);

}  // namespace
