#pragma once
// Canvas: the root of a tree of widgets drawn over the 3D frame. The canvas covers the screen's
// safe area (engine/ui/safe_area.h: the screen less the device's insets and a banner strip);
// its size in canvas units is the safe area's size divided by its scale factor, which the
// CanvasScaler beside it sets. Canvases draw in `sortingOrder` (higher on top, ties in the
// order they were enabled) and the topmost canvas is asked first about a press.
#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace hl {

class Canvas : public Behaviour<Canvas> {
 public:
  int sortingOrder = 0;

  // Canvas units to screen pixels.
  float scaleFactor() const { return scaleFactor_; }
  void SetScaleFactor(float f) { scaleFactor_ = f > 0 ? f : 1; }
  // The canvas's size in canvas units (safe area's size / scale factor).
  Vector2 size() const;
  // The canvas this object draws in (the nearest Canvas up the parents), or null.
  static Canvas* Of(const GameObject& object);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  float scaleFactor_ = 1;
};

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

// CanvasScaler: picks the canvas's scale factor from the safe area's size, so a layout made for
// the reference resolution fits other screens. With ScaleWithScreenSize the factor blends the width
// ratio and the height ratio in log space: match 0 follows the width, 1 the height.
class CanvasScaler : public Behaviour<CanvasScaler> {
 public:
  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  Vector2 referenceResolution{1080, 1920};
  float matchWidthOrHeight = 0;  // 0..1
  float scaleFactor = 1;         // ConstantPixelSize

  float ScaleFor(float areaWidth, float areaHeight) const;
  // Sets the canvas's factor for the current safe area (the UI system calls it every layout).
  void Apply();
};

// The scale-with-screen-size formula on its own.
float MatchWidthOrHeightScale(Vector2 screen, Vector2 reference, float match);

}  // namespace hl
