/*
 * Turns pointer events into press, release and click events and tints the target graphic to match.
 * The handlers share pressed_: down sets it, and up acts only while it is set. RefreshVisual
 * stores what the canvas groups allow, and the handlers repaint with that stored value.
 */
#include "engine/ui/button.h"

#include "engine/scene/game_object.h"
#include "engine/ui/canvas_group.h"

namespace hl {

bool Button::IsInteractable() const {
  if (!interactable_) return false;
  for (const GameObject* o = &gameObject(); o; o = o->parent())
    if (auto* g = o->GetComponent<CanvasGroup>(); g && g->enabled()) {
      if (!g->interactable) return false;
      // Checked after the group's own flag, so a group that ignores its parents can still switch
      // off what lies below it.
      if (g->ignoreParentGroups) break;
    }
  return true;
}

Graphic* Button::Target() const { return targetGraphic ? targetGraphic.get() : GetComponent<Graphic>(); }

void Button::RefreshVisual(bool groupsAllow) {
  groupsAllow_ = groupsAllow;
  if (!interactable_ || !groupsAllow) pressed_ = false;
  Graphic* g = Target();
  if (!g) return;
  if (transition != ButtonTransition::ColorTint) {
    g->SetTint(Color::White());
    return;
  }
  g->SetTint(!interactable_ || !groupsAllow ? disabledColor : pressed_ ? pressedColor : normalColor);
}

void Button::OnPointerDown(const PointerEventData&) {
  if (!IsInteractable()) return;
  pressed_ = true;
  RefreshVisual(groupsAllow_);
  onPress.Invoke();
}

void Button::OnPointerUp(const PointerEventData&) {
  // A refresh that turned interaction off, or OnDisable, has already cleared the press; no release
  // is raised then.
  if (!pressed_) return;
  pressed_ = false;
  RefreshVisual(groupsAllow_);
  onRelease.Invoke();
}

void Button::OnPointerClick(const PointerEventData&) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

void Button::Click() { OnPointerClick(PointerEventData{}); }

void Button::OnDisable() {
  pressed_ = false;
  if (Graphic* g = Target(); g && transition == ButtonTransition::ColorTint) g->SetTint(normalColor);
}

}  // namespace hl
