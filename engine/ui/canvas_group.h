#pragma once
// CanvasGroup: fades and switches off input for a whole subtree. Alpha multiplies into every
// widget below; `interactable` false makes the buttons below ignore presses (they still block);
// `blocksRaycasts` false lets presses pass through the subtree to what lies beneath.
// `ignoreParentGroups` starts a fresh group below this object.
#include "engine/scene/component.h"

namespace hl {

class CanvasGroup : public Behaviour<CanvasGroup> {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;
};

}  // namespace hl
