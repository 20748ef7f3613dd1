#pragma once
// Game clock: scaled and unscaled step time, game time, step count, and wall time.
// Game rules run on a fixed logic step (the app loop's, 60 a second): the loop advances the
// game clock once per step and the wall clock once per rendered frame; everything else only
// reads it. `frameCount()` counts logic steps, so "this frame" in game code means this step.
#include <cstdint>

namespace hl {

class Time {
 public:
  static float deltaTime() { return delta_ * scale_; }
  static float unscaledDeltaTime() { return delta_; }
  static float time() { return static_cast<float>(time_); }
  static double timeAsDouble() { return time_; }
  static float unscaledTime() { return static_cast<float>(unscaledTime_); }
  static float realtimeSinceStartup() { return static_cast<float>(realtime_); }
  static int64_t frameCount() { return frame_; }
  static float timeScale() { return scale_; }
  static void SetTimeScale(float s) { scale_ = s < 0 ? 0 : s; }

  // Called by the app loop at the start of each logic step with its unscaled length.
  static void BeginStep(float unscaledDelta);
  // Called by the app loop once per rendered frame with the wall time since the last one
  // (the frame's time in headless runs); realtime waits read it.
  static void AdvanceRealtime(double realElapsed);
  // Both at once: one step and its wall time (tests and tools that drive time by hand).
  static void BeginFrame(float unscaledDelta, double realElapsed);
  static void Reset();

 private:
  static inline float delta_ = 0;
  static inline float scale_ = 1;
  static inline double time_ = 0;
  static inline double unscaledTime_ = 0;
  static inline double realtime_ = 0;
  static inline int64_t frame_ = 0;
};

}  // namespace hl
