/*
 * Keeps the game's clocks as running sums in static state.
 */
#include "engine/base/clock.h"

namespace hl {

void Time::BeginStep(float unscaledDelta) {
  delta_ = unscaledDelta;
  // Scaled as it is added, so a later scale change leaves past time alone: 0.02 at scale 0.5 adds
  // 0.01.
  time_ += static_cast<double>(unscaledDelta) * scale_;
  unscaledTime_ += unscaledDelta;
  ++frame_;
}

void Time::AdvanceRealtime(double realElapsed) { realtime_ += realElapsed; }

void Time::BeginFrame(float unscaledDelta, double realElapsed) {
  BeginStep(unscaledDelta);
  AdvanceRealtime(realElapsed);
}

void Time::Reset() {
  delta_ = 0;
  scale_ = 1;
  time_ = unscaledTime_ = realtime_ = 0;
  frame_ = 0;
}

}  // namespace hl
