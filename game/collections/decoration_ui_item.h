#pragma once
// DecorationUIItem: one cell of the decoration screen — the picture of a decoration's scenery
// theme and the scroll position at which it is in view.
#include "engine/scene/component.h"
#include "game/core/profile/decoration_data_manager.h"

namespace hl {

class DecorationUIItem : public Behaviour<DecorationUIItem> {
 public:
  DecorationData* data = nullptr;  // set by the screen
  float horizontalNormalizedPos = 0;
  // Shown over the picture while the decoration is locked (optional).
  Ref<GameObject> lockedImage;

  void Refresh();
};

}  // namespace hl
