#pragma once
// Drives whole frames in tests through the game's own FrameLoop with the engine's phases
// (starts, updates, contacts, routines, tweens, late updates, end of step): a test differs from
// play only in its clock and its input.
#include <functional>

#include "engine/app/engine_setup.h"
#include "engine/app/frame_loop.h"
#include "engine/base/clock.h"
#include "engine/platform/app_lifecycle.h"
#include "engine/scene/scene.h"

namespace hl::test {

struct FrameDriver {
  // Game time each Frame() covers: the loop runs it as fixed logic steps.
  float dt = FrameLoop::kStep;
  // Extra work a test wants each step after the updates (an outside client's tick).
  std::function<void()> afterUpdates;
  // Scripted input, at the start of each step.
  std::function<void()> input;
  FrameLoop loop;

  FrameDriver() {
    SceneManager::Reset();
    Time::Reset();
    AppLifecycle::Reset();
    AddEnginePhases(loop);
    loop.SetMaxStepsPerFrame(1 << 20);  // a test's long frame is all played
    loop.Add(FramePhase::StepInput, [this] {
      if (input) input();
    });
    loop.Add(FramePhase::Updates, [this] {
      if (afterUpdates) afterUpdates();
    });
  }
  ~FrameDriver() {
    SceneManager::Reset();
    Time::Reset();
    AppLifecycle::Reset();
  }
  FrameDriver(const FrameDriver&) = delete;
  FrameDriver& operator=(const FrameDriver&) = delete;

  void Frame() { loop.RunFrame(dt, dt); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  void Seconds(float s) { Frames(static_cast<int>(s / dt + 0.5f)); }
};

}  // namespace hl::test
