#pragma once
// DecorationUIItem: one cell of the decoration screen — the picture of a decoration's scenery
// theme, the scroll position at which it is in view, and what the player has of it: locked
// (the lock over the picture), owned, or in use.
#include "engine/scene/component.h"
#include "engine/ui/text.h"
#include "game/core/profile/decoration_data_manager.h"

namespace hl {

class DecorationUIItem : public Behaviour<DecorationUIItem> {
 public:
  DecorationData* data = nullptr;  // set by the screen
  float horizontalNormalizedPos = 0;
  // Shown over the picture while the decoration is locked (optional).
  Ref<GameObject> lockedImage;
  // "IN USE" / "OWNED" under the name (optional).
  Ref<Text> stateText;

  void Refresh();
};

}  // namespace hl
