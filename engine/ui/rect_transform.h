#pragma once
// RectTransform: where a widget sits inside its parent's rectangle. Canvas space has x right and
// y up, in canvas units (reference pixels scaled by the canvas scaler).
//
// The anchors (0..1 of the parent's rectangle) give a reference box; the widget's size is the
// box's size plus `sizeDelta`, and its pivot sits at `anchoredPosition` from the box's point at
// the pivot. Equal anchors pin a fixed-size widget to one point; spread anchors stretch it, and
// then offsetMin / offsetMax are the distances of its corners from the anchor corners.
//
// The UI layout pass writes the result into the object's Transform local position (x, y), so
// rotation, scale and tweens of the Transform apply to widgets; a position set on the Transform
// by anyone else is taken back into anchoredPosition at the next layout.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/base/math.h"
#include "engine/render/materials/rect.h"
#include "engine/scene/component.h"

namespace hl {

class Button;
class CanvasGroup;
class Graphic;
class ILayoutController;

// The UI components of one object, as the layout pass uses them; found again only when the
// object's list of components changes. The list is known by its components' instance ids,
// never their addresses: a component destroyed and another made at the same address is a change.
struct UiParts {
  std::vector<uint64_t> componentIds;
  CanvasGroup* group = nullptr;
  Button* button = nullptr;
  bool mask = false;
  std::vector<std::pair<Component*, ILayoutController*>> controllers;
  std::vector<Graphic*> graphics;
};

// A rectangle in a widget's own space: its pivot is the origin, y up.
struct LocalRect {
  float x = 0, y = 0, width = 0, height = 0;  // x, y: the lower-left corner
  Vector2 min() const { return {x, y}; }
  Vector2 max() const { return {x + width, y + height}; }
  Vector2 size() const { return {width, height}; }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};

class RectTransform : public Behaviour<RectTransform> {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition{0, 0};
  Vector2 sizeDelta{100, 100};

  // Stretch to fill the parent, with the given insets (left/bottom, right/top).
  void StretchToParent(Vector2 insetMin = {0, 0}, Vector2 insetMax = {0, 0});
  Vector2 offsetMin() const;
  Vector2 offsetMax() const;
  void SetOffsetMin(Vector2 v);
  void SetOffsetMax(Vector2 v);
  // Size along one axis, keeping the anchors (sizeDelta absorbs the difference).
  void SetSizeWithCurrentAnchors(int axis, float size);

  // The widget's rectangle around its pivot, from the current fields up the parent chain.
  LocalRect rect() const;
  // The pivot's position in the parent's space (what layout writes into the Transform).
  Vector2 LocalPivotPosition() const;
  // The parent rectangle this one is laid out in (the canvas's for a canvas child).
  LocalRect parentRect() const;
  RectTransform* parentRectTransform() const;

  // Re-parents the object under `parent`; with `worldPositionStays` the widget keeps where it
  // is on screen and its size (anchoredPosition and sizeDelta are recomputed for the new parent).
  void SetParent(Transform* parent, bool worldPositionStays = true);

  // The same, given the parent's rectangle (the layout pass knows it already).
  LocalRect RectIn(const LocalRect& parent) const;
  Vector2 PivotPositionIn(const LocalRect& parent) const;

  // Layout use (not for a root canvas, which the canvas places): writes the pivot position into
  // the Transform, first taking in a position someone else set there.
  void ApplyToTransform(const LocalRect& parent);
  // Places this widget and each one above it from their fields, as the layout pass would, also
  // when hidden (the pass skips what is hidden), and returns the widget's world position: where
  // an effect starts at a button that may never have been shown.
  Vector3 LaidOutPosition();
  // Layout use: the object's UI components (cached here).
  UiParts& parts() { return parts_; }

 private:
  UiParts parts_;
  Vector2 written_{0, 0};
  bool hasWritten_ = false;
};

// The canvas-space box of the anchors inside `parent` (lower-left, upper-right).
void AnchorBox(const LocalRect& parent, Vector2 anchorMin, Vector2 anchorMax, Vector2& boxMin, Vector2& boxMax);

}  // namespace hl
