// Level building and the game logic of a busy level, on the game's own data (no rendering).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

#include "apps/bot/autoplay_bot.h"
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

// The busiest road driven as a player drives it: the autoplay bot holds the pointer and lets
// go where a hazard ahead would meet the car, through the game's input path. A run that ends
// (finish line or hazard) is followed by a fresh build of the same road. The bot's own look-ahead
// is not the game's cost: Frame() hands back the frame's time without it.
class BusiestDrive {
 public:
  BusiestDrive() : road_(FindExtremes(scene_).busiest) {
    scene_.beforeUpdates = [this] {
      const auto t0 = Clock::now();
      bot_.Drive();  // it lays the screens out itself when it is about to tap
      botSeconds_ += std::chrono::duration<double>(Clock::now() - t0).count();
      UiSystem::ProcessPointer();  // the screens see the touch first, as in the game
      held_ += Input::GetMouseButton(0);
    };
    Restart();
  }

  // One frame of play; its seconds without the bot's.
  double Frame() {
    if (RunOver()) Restart();
    botSeconds_ = 0;
    const auto t0 = Clock::now();
    scene_.Frame();
    const double seconds = std::chrono::duration<double>(Clock::now() - t0).count() - botSeconds_;
    ++frames_;
    started_ = started_ || scene_.gm().hasStart;
    return seconds;
  }

  void Count(benchmark::State& state) const {
    state.counters["hazard_parts"] = static_cast<double>(GameObject::FindGameObjectsWithTag("Obstacle").size());
    state.counters["colliders"] = static_cast<double>(PhysicsWorld::ColliderCount());
    state.counters["held_share"] = frames_ ? static_cast<double>(held_) / frames_ : 0;
    state.counters["runs"] = runs_;
    state.counters["fails"] = fails_;
  }

 private:
  using Clock = std::chrono::steady_clock;

  bool RunOver() {
    const GameManager& gm = scene_.gm();
    if (gm.hasReachFinal) return true;
    if (started_ && !gm.hasStart) return ++fails_, true;
    return false;
  }
  // Back at the start screen of a fresh build of the road; the bot taps to start.
  void Restart() {
    scene_.BeginRoad(road_, false);
    started_ = false;
    ++runs_;
  }

  test::LevelScene scene_;
  AutoplayBot bot_;
  int road_;
  bool started_ = false;
  double botSeconds_ = 0;
  size_t frames_ = 0, held_ = 0;
  int runs_ = 0, fails_ = 0;
};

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
