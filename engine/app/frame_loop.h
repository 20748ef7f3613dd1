#pragma once
// FrameLoop: the main loop. Game rules run on a fixed logic step of 1/60 s whatever the display
// does; a rendered frame runs as many steps as the time it covers holds (none in a fast frame,
// several in a slow one, at most `maxStepsPerFrame`), then draws once.
//
// One rendered frame:
//   input (pump the window's events; once a frame)
//   then, for each logic step:
//     step input (bot, scripted input, tap routing) -> starts -> updates -> platform clients
//     -> contacts -> routines -> tweens -> late updates -> end of step (deferred destruction,
//     scene activation); the input's edges (pressed / released) are used up by the first step
//     that runs, so a frame without a step hands them on and a frame of several steps shows
//     them once
//   render, with moved transforms placed between the last two steps (see TransformHistory)
//
// While the app is paused (AppLifecycle) no step runs: the game clock, routines and tweens
// stand still, and only the platform clients (an ad's countdown, the ad network) go on, on
// wall time. While nothing is visible (minimised, in the background) nothing is drawn. The
// pause reaches components once on entering and once on leaving.
//
// Engine modules plug their work into a phase (see AddEnginePhases); the loop knows none of
// them. The game, headless runs, tests, benchmarks and the bot all drive this same loop.
#include <array>
#include <functional>
#include <vector>

#include "engine/app/transform_history.h"

namespace hl {

enum class FramePhase {
  Input,        // once per rendered frame
  StepInput,    // per step, first
  Updates,      // per step, after the components' updates
  Contacts,     // per step
  Routines,     // per step, after the routine scheduler
  Tweens,       // per step
  LateUpdates,  // per step, after the components' late updates
  Render,       // once per rendered frame (skipped while nothing is visible)
  EndOfFrame,   // per step, before the scene's deferred destruction
  Paused,       // once per rendered frame while paused, in place of the steps
  Count
};

class FrameLoop {
 public:
  static constexpr double kStepSeconds = 1.0 / 60.0;
  static constexpr float kStep = static_cast<float>(kStepSeconds);

  // Runs `fn` in `phase` (per frame or per step, see above), after the scene's own work of
  // that phase, in the order added.
  void Add(FramePhase phase, std::function<void()> fn);
  // Runs `fn(seconds)` for the clients that live on the platform's clock (ads, analytics): with
  // each step's length while the game runs, and with the frame's wall time while it is paused.
  void AddPlatformTick(std::function<void(double seconds)> fn);


  // One rendered frame covering `frameSeconds` of unscaled game time; `realSeconds` is the wall
  // time since the last frame. Returns the number of logic steps run. When `stopAfterStep` says
  // so after a step, the frame ends there (it still draws) and the rest of its time is played
  // in the next frame: a caller waiting for a moment of play sees it at the step it happens.
  int RunFrame(double frameSeconds, double realSeconds, const std::function<bool()>& stopAfterStep = {});

  // A long stall drops the time beyond this many steps instead of catching up on it.
  void SetMaxStepsPerFrame(int steps) { maxSteps_ = steps < 1 ? 1 : steps; }
  // Place moved transforms between the last two steps when drawing (off: draw the last step).
  // Moves are noted on the thread that turns it on; one loop at a time interpolates.
  void SetInterpolation(bool on);
  // How many transforms the last drawn frame placed between steps.
  size_t interpolated() const { return history_.placed(); }
  // How far the last drawn frame sat between the last two steps, 0..1.
  double interpolation() const { return pending_ / kStepSeconds; }
  int64_t steps() const { return steps_; }

  // A frame time within a small jitter of a whole number of steps (or of a half or a quarter
  // step), snapped to it, so a display at 30, 60 or 120 Hz runs a steady number of steps.
  static double SnapToStep(double seconds);

 private:
  void Run(FramePhase phase);
  void Step();
  void NotePause();

  std::array<std::vector<std::function<void()>>, static_cast<size_t>(FramePhase::Count)> hooks_;
  std::vector<std::function<void(double)>> platform_;
  TransformHistory history_;
  bool interpolate_ = false;
  int maxSteps_ = 6;
  double pending_ = 0;  // game time not yet stepped
  int64_t steps_ = 0;
  bool pausedNoted_ = false;
};

}  // namespace hl
