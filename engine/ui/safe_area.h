#pragma once
// SafeArea: the part of the screen (the play area, engine/render/queue/screen.h) that canvases lay
// their widgets out in, so that nothing the player taps sits under something the game does not
// draw. It is the screen less two kinds of inset:
//  - the device's insets (a notch, rounded corners, the system bars), set by the platform
//    layer (on Android from the window's insets, or `--safe-area top,bottom,left,right`);
//  - a strip along the screen's bottom edge that is covered while it shows (the banner ad):
//    its height is asked at every layout, so the layout follows the banner as it comes, goes
//    and changes with the screen. The bottom inset is the larger of the two (a banner may
//    cover the system bar's place).
// Every canvas's size and scale are those of the safe area. All values are in screen pixels;
// none are set by default.
#include <functional>

#include "engine/render/materials/rect.h"

namespace hl {

struct ScreenInsets {
  float top = 0, bottom = 0, left = 0, right = 0;
  bool operator==(const ScreenInsets&) const = default;
};

class SafeArea {
 public:
  static void SetDeviceInsets(const ScreenInsets& insets);
  static const ScreenInsets& deviceInsets();
  // The height of the covered strip at the bottom now (0: none); null removes the source.
  static void SetBottomStrip(std::function<float()> height);
  static float bottomStrip();

  // The rectangle the canvases lay out in (origin top-left, y down); never smaller than a pixel.
  static Rect rect();

  // Drops the insets and the strip's source (tests).
  static void Reset();
};

}  // namespace hl
