/*
 * Turns drags, flings and spring-back into changes of the content's anchoredPosition. The pointer
 * handlers note where a drag began and place the content relative to that start; LateUpdate moves
 * it while no drag is on, and during one measures the speed that a fling will start with. Both ask
 * OutOfBounds how far the content has strayed and pass the new position to MoveContentTo, which
 * holds disabled axes still and reports changes. Bounds supplies the edges behind all of these
 * calculations.
 */
#include "engine/ui/scroll_view.h"

#include <cmath>
#include <limits>

#include "engine/base/clock.h"

namespace hl {
namespace {

// Past an end, the content follows the finger less and less (a rubber band).
float RubberDelta(float overStretch, float viewSize) {
  if (viewSize <= 0) return 0;
  // The result keeps the sign of the overstretch and stays below viewSize: with a view of 400, a
  // pull of 100 shows as about 48.
  return (1 - 1 / (std::abs(overStretch) * 0.55f / viewSize + 1)) * viewSize * (overStretch < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards `target` (Game Programming Gems 4, 1.10).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2 / smoothTime;
  float x = omega * dt;
  float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  // True when the step reached or passed the target from either side; landing exactly on it
  // prevents oscillation.
  if ((target - current > 0) == (output > target)) {
    output = target;
    velocity = 0;
  }
  return output;
}

}  // namespace

RectTransform* ScrollView::View() const { return viewport ? viewport.get() : GetComponent<RectTransform>(); }

bool ScrollView::Bounds(Vector2& contentMin, Vector2& contentMax, Vector2& viewMin, Vector2& viewMax) const {
  RectTransform* c = content.get();
  RectTransform* v = View();
  if (!c || !v) return false;
  LocalRect view = v->rect();
  viewMin = view.min();
  viewMax = view.max();
  // The content's rectangle in its parent's space (the viewport's).
  LocalRect r = c->rect();
  Vector2 pivotAt = c->LocalPivotPosition();
  contentMin = pivotAt + r.min();
  contentMax = pivotAt + r.max();
  // Content smaller than the view counts as view-sized around its pivot.
  for (int axis = 0; axis < 2; ++axis) {
    float excess = (viewMax[axis] - viewMin[axis]) - (contentMax[axis] - contentMin[axis]);
    if (excess > 0) {
      // The pivot shares out the excess: with a view of 400, content of 300 and a pivot of 0.25,
      // the minimum moves down by 25 and the maximum up by 75.
      contentMin[axis] -= excess * c->pivot[axis];
      contentMax[axis] += excess * (1 - c->pivot[axis]);
    }
  }
  return true;
}

Vector2 ScrollView::OutOfBounds(Vector2 delta) const {
  Vector2 cMin, cMax, vMin, vMax, offset{0, 0};
  if (movementType == MovementType::Unrestricted || !Bounds(cMin, cMax, vMin, vMax)) return offset;
  for (int axis = 0; axis < 2; ++axis) {
    if ((axis == 0 && !horizontal) || (axis == 1 && !vertical)) continue;
    // Bounds makes the content at least view-sized, so at most one end can show a gap. With a view
    // of 0..400, content of -50..750 and a delta of 80, lo is 30 and the offset is -30.
    float lo = cMin[axis] + delta[axis], hi = cMax[axis] + delta[axis];
    if (lo > vMin[axis]) offset[axis] = vMin[axis] - lo;
    else if (hi < vMax[axis]) offset[axis] = vMax[axis] - hi;
  }
  return offset;
}

float ScrollView::NormalizedPosition(int axis) const {
  Vector2 cMin, cMax, vMin, vMax;
  if (!Bounds(cMin, cMax, vMin, vMax)) return 0;
  float hidden = (cMax[axis] - cMin[axis]) - (vMax[axis] - vMin[axis]);
  // Nothing is hidden, so there is no range to divide by and the position reads as one end or the
  // other.
  if (hidden <= 0) return vMin[axis] > cMin[axis] ? 1.0f : 0.0f;
  return (vMin[axis] - cMin[axis]) / hidden;
}

void ScrollView::SetNormalizedPosition(int axis, float value) {
  Vector2 cMin, cMax, vMin, vMax;
  RectTransform* c = content.get();
  if (!c || !Bounds(cMin, cMax, vMin, vMax)) return;
  float hidden = (cMax[axis] - cMin[axis]) - (vMax[axis] - vMin[axis]);
  // The value is not clamped, so one outside 0..1 places the content past an end. With 600 units
  // hidden, 0.5 puts its lower edge 300 below the view's.
  float wantedMin = vMin[axis] - value * std::max(hidden, 0.0f);
  Vector2 p = c->anchoredPosition;
  p[axis] += wantedMin - cMin[axis];
  MoveContentTo(p);
  // Keeps this jump from being measured as drag speed in the next LateUpdate.
  previousPosition_ = c->anchoredPosition;
}

void ScrollView::MoveContentTo(Vector2 p) {
  RectTransform* c = content.get();
  if (!c) return;
  if (!horizontal) p.x = c->anchoredPosition.x;
  if (!vertical) p.y = c->anchoredPosition.y;
  if (p == c->anchoredPosition) return;
  c->anchoredPosition = p;
  Vector2 n = normalizedPosition();
  // The position can change while the normalised value does not, so listeners are called only on a
  // new value, after the content has moved.
  if (n != lastReported_) {
    lastReported_ = n;
    onValueChanged.Invoke(n);
  }
}

void ScrollView::OnInitializePotentialDrag(const PointerEventData&) {
  // A finger on a moving list stops it.
  velocity_ = {0, 0};
  springVelocity_ = {0, 0};
  onPointerDown.Invoke();
}

void ScrollView::OnBeginDrag(const PointerEventData& e) {
  if (!content) return;
  dragging_ = true;
  // OnDrag works from these start values instead of adding up steps, so the rubber band is not
  // applied on top of itself.
  dragStartPointer_ = e.position;
  dragStartContent_ = content->anchoredPosition;
  previousPosition_ = content->anchoredPosition;
  onBeginDrag.Invoke();
}

void ScrollView::OnDrag(const PointerEventData& e) {
  if (!dragging_ || !content) return;
  float scale = e.canvasScale > 0 ? e.canvasScale : 1;
  Vector2 moved = (e.position - dragStartPointer_) / scale;
  moved.y = -moved.y;  // screen y runs down, canvas y up
  Vector2 position = dragStartContent_ + moved;
  Vector2 offset = OutOfBounds(position - content->anchoredPosition);
  // This puts the content exactly at the end it passed; Clamped leaves it there, while Elastic
  // gives back a damped part of the overshoot below.
  position += offset;
  if (movementType == MovementType::Elastic) {
    Vector2 vMin, vMax, cMin, cMax;
    Bounds(cMin, cMax, vMin, vMax);
    for (int axis = 0; axis < 2; ++axis)
      if (offset[axis] != 0) position[axis] -= RubberDelta(offset[axis], vMax[axis] - vMin[axis]);
  }
  MoveContentTo(position);
}

void ScrollView::OnEndDrag(const PointerEventData&) {
  // velocity_ is left as it is, and LateUpdate carries the fling on from it.
  dragging_ = false;
  onEndDrag.Invoke();
}

void ScrollView::OnPressReleased(const PointerEventData&) { onPointerUp.Invoke(); }

void ScrollView::LateUpdate() {
  RectTransform* c = content.get();
  float dt = Time::unscaledDeltaTime();
  if (!c || dt <= 0) return;
  Vector2 position = c->anchoredPosition;
  Vector2 offset = OutOfBounds({0, 0});
  if (!dragging_ && (offset != Vector2(0, 0) || velocity_ != Vector2(0, 0))) {
    for (int axis = 0; axis < 2; ++axis) {
      if ((axis == 0 && !horizontal) || (axis == 1 && !vertical)) {
        velocity_[axis] = 0;
        continue;
      }
      if (movementType == MovementType::Elastic && offset[axis] != 0) {
        float speed = velocity_[axis];
        // Position plus offset is the edge to return to; speed goes in as the current velocity and
        // comes back updated.
        position[axis] = SmoothDamp(position[axis], position[axis] + offset[axis], speed, elasticity, dt);
        velocity_[axis] = std::abs(speed) < 1 ? 0 : speed;
      } else if (inertia) {
        // Raising the rate to dt makes the slowdown independent of frame rate: two half-second
        // frames leave the same share as one full second.
        velocity_[axis] *= std::pow(decelerationRate, dt);
        if (std::abs(velocity_[axis]) < 1) velocity_[axis] = 0;
        position[axis] += velocity_[axis] * dt;
      } else {
        velocity_[axis] = 0;
      }
    }
    if (movementType == MovementType::Clamped) {
      Vector2 back = OutOfBounds(position - c->anchoredPosition);
      position += back;
      for (int axis = 0; axis < 2; ++axis)
        if (back[axis] != 0) velocity_[axis] = 0;
    }
    MoveContentTo(position);
  }
  if (dragging_ && inertia) {
    // The fling speed follows the last few frames of the drag.
    Vector2 now = (c->anchoredPosition - previousPosition_) / dt;
    // At 60 frames per second each frame weighs about one sixth, so a finger held still drains the
    // speed before release. The cap stops long frames from overshooting the measured speed.
    velocity_ = glm::mix(velocity_, now, std::min(1.0f, dt * 10));
  }
  previousPosition_ = c->anchoredPosition;
}

}  // namespace hl
