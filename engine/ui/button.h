#pragma once
// Button: raises onClick when tapped. While pressed it tints its target graphic and/or scales
// its object; when not interactable (itself, or a canvas group above it says so) it shows the
// disabled tint and ignores taps — it still takes the press, so nothing beneath hears it.
#include "engine/base/color.h"
#include "engine/events/event.h"
#include "engine/scene/component.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"

namespace hl {

enum class ButtonTransition { None, ColorTint, Scale };

class Button : public Behaviour<Button>, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
 public:
  Event<> onClick;
  // Raised on press and release (pagers, sounds on press).
  Event<> onPress;
  Event<> onRelease;

  bool interactable() const { return interactable_; }
  void SetInteractable(bool on) { interactable_ = on; }
  // Own flag and every canvas group above.
  bool IsInteractable() const;
  bool isPressed() const { return pressed_; }

  ButtonTransition transition = ButtonTransition::ColorTint;
  Ref<Graphic> targetGraphic;  // defaults to the object's own graphic
  Color normalColor = Color::White();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float pressedScale = 0.94f;

  // Taps the button as the pointer would (the bot and tests use the real route instead).
  void Click();

  // The scale the UI draws the object at on top of its transform (pressed feedback).
  float visualScale() const { return pressed_ && transition == ButtonTransition::Scale ? pressedScale : 1.0f; }
  // Layout use: sets the target graphic's tint for the state; `groupsAllow` is false when a
  // canvas group above turns interaction off.
  void RefreshVisual(bool groupsAllow);

  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  void OnPointerClick(const PointerEventData& e) override;

 protected:
  void OnDisable() override;

 private:
  Graphic* Target() const;
  bool interactable_ = true;
  bool pressed_ = false;
  bool groupsAllow_ = true;
};

}  // namespace hl
