#pragma once
// Frame clock: scaled and unscaled frame time, game time, frame count.
// The app loop advances it once per frame; everything else only reads it.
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

  // Called by the app loop at the start of each frame with the unscaled frame time.
  // `realElapsed` is wall-clock time for realtime waits (the frame time in headless runs).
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
