#include "engine/app/frame_loop.h"

#include "engine/base/clock.h"
#include "engine/routines/routine.h"
#include "engine/scene/scene.h"

namespace hl {

void FrameLoop::Add(FramePhase phase, std::function<void()> fn) {
  hooks_[static_cast<size_t>(phase)].push_back(std::move(fn));
}

void FrameLoop::Run(FramePhase phase) {
  for (auto& fn : hooks_[static_cast<size_t>(phase)]) fn();
}

void FrameLoop::RunFrame(float dt, double realElapsed) {
  Time::BeginFrame(dt, realElapsed);
  Run(FramePhase::Input);
  SceneManager::RunStarts();
  SceneManager::RunUpdates();
  Run(FramePhase::Updates);
  Run(FramePhase::Contacts);
  RoutineScheduler::Main().Tick();
  Run(FramePhase::Routines);
  Run(FramePhase::Tweens);
  SceneManager::RunLateUpdates();
  Run(FramePhase::LateUpdates);
  Run(FramePhase::Render);
  Run(FramePhase::EndOfFrame);
  SceneManager::EndOfFrame();
}

}  // namespace hl
