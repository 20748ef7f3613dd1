#pragma once
// Drives whole frames in tests without the app: clock, starts, updates, routines, late updates
// and end-of-frame destruction, in the app loop's order.
#include <functional>

#include "engine/base/clock.h"
#include "engine/routines/routine.h"
#include "engine/scene/scene.h"

namespace hl::test {

struct FrameDriver {
  float dt = 1.0f / 60.0f;
  // Extra phases a test wants between updates and late updates (contacts, tweens).
  std::function<void()> afterUpdates;

  FrameDriver() {
    SceneManager::Reset();
    Time::Reset();
  }
  ~FrameDriver() {
    SceneManager::Reset();
    Time::Reset();
  }

  void Frame() {
    Time::BeginFrame(dt, dt);
    SceneManager::RunStarts();
    SceneManager::RunUpdates();
    if (afterUpdates) afterUpdates();
    RoutineScheduler::Main().Tick();
    SceneManager::RunLateUpdates();
    SceneManager::EndOfFrame();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  void Seconds(float s) { Frames(static_cast<int>(s / dt + 0.5f)); }
};

}  // namespace hl::test
