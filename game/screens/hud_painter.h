#pragma once
// HudPainter: the screens' texts and bars drawn over the 3D frame — level number and
// tap-to-start, the in-run progress bar, the level-complete and retry prompts, the coin total.
namespace hl {

class HudPainter {
 public:
  static void Paint(float screenW, float screenH);
};

}  // namespace hl
