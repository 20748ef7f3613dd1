/*
 * Derives the play area from the window size and the aspect limit; either setter recomputes it, so
 * they can be called in any order.
 */
#include "engine/render/queue/screen.h"

#include <algorithm>
#include <cmath>

namespace hl {

void Screen::SetSize(int windowWidth, int windowHeight) {
  windowWidth_ = windowWidth > 0 ? windowWidth : 1;
  windowHeight_ = windowHeight > 0 ? windowHeight : 1;
  Update();
}

void Screen::SetMaxAspect(float aspect) {
  maxAspect_ = aspect > 0 ? aspect : 0;
  Update();
}

void Screen::Update() {
  width_ = windowWidth_;
  height_ = windowHeight_;
  offsetX_ = 0;
  if (maxAspect_ <= 0) return;
  // A 1920 by 1080 window limited to 0.5625 gives 607.5, rounded to 608, and an offset of (1920 -
  // 608) / 2 = 656.
  const int widest = std::max(1, static_cast<int>(std::lround(windowHeight_ * maxAspect_)));
  if (windowWidth_ <= widest) return;
  width_ = widest;
  offsetX_ = (windowWidth_ - widest) / 2;
}

}  // namespace hl
