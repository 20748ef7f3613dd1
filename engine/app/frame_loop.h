#pragma once
// The main loop's frame, in a fixed phase order:
//   input -> starts -> updates -> contacts -> routines -> tweens -> late updates -> render
//   -> end of frame (deferred destruction, scene activation).
// Engine modules plug their per-frame work into a phase; the loop knows none of them.
#include <array>
#include <functional>
#include <vector>

namespace hl {

enum class FramePhase { Input, Updates, Contacts, Routines, Tweens, LateUpdates, Render, EndOfFrame, Count };

class FrameLoop {
 public:
  // Runs `fn` every frame in `phase`, after the scene's own work of that phase.
  void Add(FramePhase phase, std::function<void()> fn);
  // One frame of `dt` game seconds (unscaled); `realElapsed` is wall time since the last frame.
  void RunFrame(float dt, double realElapsed);

 private:
  void Run(FramePhase phase);
  std::array<std::vector<std::function<void()>>, static_cast<size_t>(FramePhase::Count)> hooks_;
};

}  // namespace hl
