#pragma once
// ScrollView: drags its content inside a viewport (horizontally, vertically or both), keeps
// moving after a fling (inertia, slowed by decelerationRate per second) and springs back when
// dragged past an end (Elastic) or stops there (Clamped). Presses that begin on its cells'
// buttons reach it too: a drag past the drag threshold takes the press from the button.
//
// The normalised position is 0 with the content's left (bottom) edge at the viewport's, 1 with
// its right (top) edge at the viewport's. Pagers snap with the press/release events and
// SetHorizontalNormalizedPosition (or a tween of it). Time is the unscaled clock: the UI moves
// while the game is paused.
#include "engine/base/math.h"
#include "engine/events/event.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"

namespace hl {

enum class MovementType { Unrestricted, Elastic, Clamped };

class ScrollView : public Behaviour<ScrollView>, public IDragHandler {
 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // defaults to the scroll view's own rectangle
  bool horizontal = true;
  bool vertical = false;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;         // seconds to spring back
  bool inertia = true;
  float decelerationRate = 0.135f; // share of the speed left after one second

  Event<Vector2> onValueChanged;  // the normalised position
  Event<> onPointerDown;          // a press began on the view or a cell
  Event<> onPointerUp;            // that press ended (dragged or not)
  Event<> onBeginDrag;
  Event<> onEndDrag;

  float horizontalNormalizedPosition() const { return NormalizedPosition(0); }
  void SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition(0, v); }
  float verticalNormalizedPosition() const { return NormalizedPosition(1); }
  void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition(1, v); }
  Vector2 normalizedPosition() const { return {NormalizedPosition(0), NormalizedPosition(1)}; }

  // Canvas units per second.
  Vector2 velocity() const { return velocity_; }
  void SetVelocity(Vector2 v) { velocity_ = v; }
  void StopMovement() { velocity_ = {0, 0}; }
  bool isDragging() const { return dragging_; }

  void OnInitializePotentialDrag(const PointerEventData& e) override;
  void OnBeginDrag(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  void OnEndDrag(const PointerEventData& e) override;
  void OnPressReleased(const PointerEventData& e) override;

 protected:
  void LateUpdate() override;

 private:
  RectTransform* View() const;
  // Content and viewport edges in the viewport's space (min, max per axis).
  bool Bounds(Vector2& contentMin, Vector2& contentMax, Vector2& viewMin, Vector2& viewMax) const;
  // How far the content must move to be back inside (zero when it is).
  Vector2 OutOfBounds(Vector2 delta) const;
  float NormalizedPosition(int axis) const;
  void SetNormalizedPosition(int axis, float value);
  void MoveContentTo(Vector2 anchoredPosition);

  bool dragging_ = false;
  Vector2 velocity_{0, 0};
  Vector2 dragStartPointer_{0, 0};
  Vector2 dragStartContent_{0, 0};
  Vector2 previousPosition_{0, 0};
  Vector2 springVelocity_{0, 0};
  Vector2 lastReported_{-1, -1};
};

}  // namespace hl
