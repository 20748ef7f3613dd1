/*
 * Registers each canvas with the UI system while it is enabled and converts the safe area's pixels
 * to canvas units. Size is computed on demand, so after the area changes it uses the old factor
 * until the scaler's Apply() stores a new one.
 */
#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/scene/game_object.h"
#include "engine/ui/safe_area.h"
#include "engine/ui/ui_system.h"

namespace hl {

Vector2 Canvas::size() const { return SafeArea::rect().size() / scaleFactor_; }

Canvas* Canvas::Of(const GameObject& object) { return object.GetComponentInParent<Canvas>(); }

void Canvas::OnEnable() { UiSystem::Register(*this); }
void Canvas::OnDisable() { UiSystem::Unregister(*this); }

float MatchWidthOrHeightScale(Vector2 screen, Vector2 reference, float match) {
  if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
  // Blending in log space treats "twice as wide" and "half as tall" alike.
  float logWidth = std::log2(screen.x / reference.x);
  float logHeight = std::log2(screen.y / reference.y);
  // The result is a weighted geometric mean of the two ratios: double the reference width at equal
  // height with match 0.5 gives 2^0.5, about 1.41.
  return std::exp2(Math::Lerp(logWidth, logHeight, Math::Clamp01(match)));
}

float CanvasScaler::ScaleFor(float areaWidth, float areaHeight) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
  return MatchWidthOrHeightScale(Vector2(areaWidth, areaHeight), referenceResolution, matchWidthOrHeight);
}

void CanvasScaler::Apply() {
  if (auto* canvas = GetComponent<Canvas>()) canvas->SetScaleFactor(ScaleFor(SafeArea::rect().width, SafeArea::rect().height));
}

}  // namespace hl
