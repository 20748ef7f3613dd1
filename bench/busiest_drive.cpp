/*
 * Picks the road with the most obstacles and plays it over and over under the bot, timing each
 * frame. The constructor scans the roads, hooks the bot into the scene's beforeUpdates and builds
 * the first run. Frame() then restarts an ended run, steps the scene and subtracts the seconds the
 * hook spent in the bot.
 */
#include "bench/busiest_drive.h"

#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/ui/ui_system.h"
#include "engine/path/road_path.h"

namespace hl::bench {

Extremes FindExtremes(test::LevelScene& scene) {
  Extremes e;
  float longest = 0;
  size_t most = 0;
  for (int road = 0; road < static_cast<int>(scene.lm().roadsTemplates.size()); ++road) {
    scene.BeginRoad(road, false);
    scene.Frame();
    // The strict comparisons keep the lowest road index on a tie.
    if (float l = scene.lm().curRoadPath->length(); l > longest) longest = l, e.longest = road;
    if (size_t n = GameObject::FindGameObjectsWithTag("Obstacle").size(); n > most) most = n, e.busiest = road;
  }
  return e;
}

// road_ is computed from scene_, so scene_ must stay declared before it.
BusiestDrive::BusiestDrive() : road_(FindExtremes(scene_).busiest) {
  scene_.beforeUpdates = [this] {
    const auto t0 = Clock::now();
    bot_.Drive();  // it lays the screens out itself when it is about to tap
    botSeconds_ += std::chrono::duration<double>(Clock::now() - t0).count();
    UiSystem::ProcessPointer();  // the screens see the touch first, as in the game
    held_ += Input::GetMouseButton(0);
  };
  Restart();
}

double BusiestDrive::Frame() {
  // Done before t0, so building the road is not in the returned seconds.
  if (RunOver()) Restart();
  botSeconds_ = 0;
  const auto t0 = Clock::now();
  scene_.Frame();
  const double seconds = std::chrono::duration<double>(Clock::now() - t0).count() - botSeconds_;
  ++frames_;
  started_ = started_ || scene_.gm().hasStart;
  return seconds;
}

bool BusiestDrive::Driving() const { return started_ && scene_.gm().hasStart && !scene_.gm().hasReachFinal; }

void BusiestDrive::Count(benchmark::State& state) const {
  state.counters["hazard_parts"] = static_cast<double>(GameObject::FindGameObjectsWithTag("Obstacle").size());
  state.counters["colliders"] = static_cast<double>(PhysicsWorld::ColliderCount());
  state.counters["held_share"] = frames_ ? static_cast<double>(held_) / frames_ : 0;
  // Includes the run in progress: 1 right after construction.
  state.counters["runs"] = runs_;
  state.counters["fails"] = fails_;
}

bool BusiestDrive::RunOver() {
  const GameManager& gm = scene_.gm();
  if (gm.hasReachFinal) return true;
  // started_ remembers that hasStart was once true, so waiting for the first tap is not counted as
  // a fail.
  if (started_ && !gm.hasStart) return ++fails_, true;
  return false;
}

void BusiestDrive::Restart() {
  scene_.BeginRoad(road_, false);
  started_ = false;
  ++runs_;
}

}  // namespace hl::bench
