#pragma once
// LayoutElement: what a layout group should make of this child — its preferred (and minimum)
// size, or to leave it alone. -1 means "not set": the child's own size is used.
#include "engine/scene/component.h"

namespace hl {

class LayoutElement : public Behaviour<LayoutElement> {
 public:
  bool ignoreLayout = false;
  float minWidth = -1;
  float minHeight = -1;
  float preferredWidth = -1;
  float preferredHeight = -1;
};

}  // namespace hl
