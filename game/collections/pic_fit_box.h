#pragma once
// PicFitBox: keeps a picture box's preferred height at its sprite's aspect ratio for the box's
// width, so a layout above it gives the picture the height it needs (a 200 × 100 sprite in a
// 300-wide box asks for 150).
#include "engine/scene/component.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"

namespace hl {

class PicFitBox : public Behaviour<PicFitBox> {
 public:
  Ref<LayoutElement> le;
  Ref<Image> image;

  // The height for the current sprite and width (what every frame applies); unchanged without a
  // sprite.
  void Fit();

 protected:
  void OnEnable() override;
  void Update() override { Fit(); }
};

}  // namespace hl
