#pragma once
// TweenManager: runs every tween once per frame. The app loop calls Update after the routines
// and before the late updates; tests call it directly.
//
// Tweens built before an update take part in it; tweens built during it (from a callback)
// start at the next one. Killed tweens are recycled into a pool, so steady play allocates
// nothing per frame.
#include <cstddef>

namespace hl {

class TweenManager {
 public:
  static TweenManager& Instance();

  // `dt` is the scaled frame time, `unscaledDt` the real one (for SetUpdate(true) tweens).
  void Update(float dt, float unscaledDt);
  // Drops every tween without running callbacks (between tests, on shutdown). From inside an
  // update or a callback it only kills them; they are recycled at the end of the update.
  void Reset();

  // Top-level tweens and sequences alive now.
  size_t ActiveCount() const;
  // Tween records allocated so far (live or waiting for reuse).
  size_t Capacity() const;
};

}  // namespace hl
