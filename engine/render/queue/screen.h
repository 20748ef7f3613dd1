#pragma once
// Screen: the play area, in pixels: what the cameras draw, the UI lays out in and the pointer's
// positions are measured in. It is the window's drawable (or the size set for headless runs),
// unless the window is wider than the widest play area allowed: then the play area keeps that
// shape, full height, centred, with black bars either side (a pillarbox; a portrait game stays
// portrait in a landscape window or a desktop browser). The render system updates the window's
// size every frame.
#include "engine/base/math.h"

namespace hl {

class Screen {
 public:
  // The play area's size.
  static int width() { return width_; }
  static int height() { return height_; }
  // The size of what is drawn to (the window's drawable); the play area follows from it.
  static void SetSize(int windowWidth, int windowHeight);

  // The widest play area allowed, as width ÷ height; 0 (the default) lets it fill the window.
  static void SetMaxAspect(float aspect);
  static float maxAspect() { return maxAspect_; }

  // The window, and where the play area sits in it (its left edge; it always spans the height).
  static int windowWidth() { return windowWidth_; }
  static int windowHeight() { return windowHeight_; }
  static int offsetX() { return offsetX_; }
  // A point in window pixels as a point of the play area (origin at its top-left; points in the
  // bars fall outside 0..width).
  static Vector2 FromWindow(Vector2 windowPoint) { return {windowPoint.x - static_cast<float>(offsetX_), windowPoint.y}; }

 private:
  static void Update();
  static inline int windowWidth_ = 540;
  static inline int windowHeight_ = 1124;
  static inline float maxAspect_ = 0;
  static inline int width_ = 540;
  static inline int height_ = 1124;
  static inline int offsetX_ = 0;
};

}  // namespace hl
