#include "engine/base/clock.h"

namespace hl {

void Time::BeginFrame(float unscaledDelta, double realElapsed) {
  delta_ = unscaledDelta;
  time_ += static_cast<double>(unscaledDelta) * scale_;
  unscaledTime_ += unscaledDelta;
  realtime_ += realElapsed;
  ++frame_;
}

void Time::Reset() {
  delta_ = 0;
  scale_ = 1;
  time_ = unscaledTime_ = realtime_ = 0;
  frame_ = 0;
}

}  // namespace hl
