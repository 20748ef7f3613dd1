#pragma once
// What widgets hear from the pointer. A component takes part by also deriving from one of the
// handler interfaces below; the UI system finds handlers on the object a press hit or on its
// parents (the nearest one of each kind).
//
//  - press / release go to the nearest down/up handler of the hit object;
//  - click goes to the nearest click handler when the release lands on the same handler and no
//    drag began;
//  - the nearest drag handler (a scroll view around a cell's button) sees every press that
//    begins inside it; once the pointer moves past the drag threshold it takes over: the drag
//    begins and the press's click is cancelled.
#include "engine/base/math.h"

namespace hl {

class GameObject;

struct PointerEventData {
  Vector2 position;        // screen pixels, origin top-left, y down
  Vector2 pressPosition;   // where the press began
  Vector2 delta;           // movement since the last event, in screen pixels (y down)
  GameObject* pressed = nullptr;  // the object the press hit
  bool dragging = false;
  float canvasScale = 1;   // screen pixels per canvas unit of the hit canvas
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& e) = 0;
};

class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  // Sent when the press ends: released, cancelled, or taken over by a drag.
  virtual void OnPointerUp(const PointerEventData& e) = 0;
};

class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& e) = 0;
};

class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  // A press began inside (possibly on a child's button).
  virtual void OnInitializePotentialDrag(const PointerEventData& /*e*/) {}
  virtual void OnBeginDrag(const PointerEventData& e) = 0;
  virtual void OnDrag(const PointerEventData& e) = 0;
  virtual void OnEndDrag(const PointerEventData& e) = 0;
  // The press that began inside has ended, dragged or not (after OnEndDrag).
  virtual void OnPressReleased(const PointerEventData& /*e*/) {}
};

}  // namespace hl
