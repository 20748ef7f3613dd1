#include "engine/app/frame_loop.h"

#include <algorithm>
#include <cmath>

#include "engine/base/clock.h"
#include "engine/input/input.h"
#include "engine/platform/app_lifecycle.h"
#include "engine/routines/routine.h"
#include "engine/scene/scene.h"

namespace hl {
namespace {
// Time left over below this is rounding, not part of a step (frame times add up in doubles).
constexpr double kStepSlack = 1e-7;
}  // namespace

void FrameLoop::Add(FramePhase phase, std::function<void()> fn) {
  hooks_[static_cast<size_t>(phase)].push_back(std::move(fn));
}

void FrameLoop::AddPlatformTick(std::function<void(double)> fn) { platform_.push_back(std::move(fn)); }

void FrameLoop::Run(FramePhase phase) {
  for (auto& fn : hooks_[static_cast<size_t>(phase)]) fn();
}

void FrameLoop::SetInterpolation(bool on) {
  if (on == interpolate_) return;
  interpolate_ = on;
  history_.SetOn(on);
}

double FrameLoop::SnapToStep(double seconds) {
  for (double steps : {0.25, 0.5, 1.0, 2.0, 3.0, 4.0}) {
    const double target = steps * kStepSeconds;
    if (std::abs(seconds - target) < target * 0.05) return target;
  }
  return seconds;
}

void FrameLoop::NotePause() {
  const bool paused = AppLifecycle::Paused();
  if (paused == pausedNoted_) return;
  pausedNoted_ = paused;
  SceneManager::BroadcastApplicationPause(paused);
}

void FrameLoop::Step() {
  if (interpolate_) history_.Capture();
  Time::BeginStep(kStep);
  Run(FramePhase::StepInput);
  SceneManager::RunStarts();
  SceneManager::RunUpdates();
  Run(FramePhase::Updates);
  for (auto& fn : platform_) fn(kStepSeconds);
  Run(FramePhase::Contacts);
  RoutineScheduler::Main().Tick();
  Run(FramePhase::Routines);
  Run(FramePhase::Tweens);
  SceneManager::RunLateUpdates();
  Run(FramePhase::LateUpdates);
  Run(FramePhase::EndOfFrame);
  SceneManager::EndOfFrame();
  Input::BeginFrame();  // this step saw the edges
  ++steps_;
}

int FrameLoop::RunFrame(double frameSeconds, double realSeconds, const std::function<bool()>& stopAfterStep) {
  Time::AdvanceRealtime(realSeconds);
  AppLifecycle::PollSignals();
  Run(FramePhase::Input);
  NotePause();
  int ran = 0;
  const bool paused = AppLifecycle::Paused();
  if (paused) {
    // The game stands still; what lives on the platform's clock goes on.
    for (auto& fn : platform_) fn(realSeconds);
    Run(FramePhase::Paused);
    Input::BeginFrame();  // what was pressed over the cover was for the cover
  } else {
    pending_ += std::max(frameSeconds, 0.0);
    pending_ = std::min(pending_, maxSteps_ * kStepSeconds);
    while (pending_ + kStepSlack >= kStepSeconds) {
      pending_ = std::max(pending_ - kStepSeconds, 0.0);
      Step();
      ++ran;
      if (stopAfterStep && stopAfterStep()) break;
    }
  }
  if (AppLifecycle::Visible()) {
    // A stopped game is drawn where it stands: the placements noted before the last step are
    // stale for whatever was placed since (a screen laid out for the first time under an ad).
    const bool between = interpolate_ && !paused;
    if (between) history_.Apply(static_cast<float>(interpolation()));
    Run(FramePhase::Render);
    if (between) history_.Restore();
  }
  return ran;
}

}  // namespace hl
