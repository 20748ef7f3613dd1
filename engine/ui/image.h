#pragma once
// Image: a sprite from the UI atlas (or a plain colour without one, drawn with the atlas's white
// sprite so that it still batches) stretched over the widget's
// rectangle. Sliced keeps the sprite's nine-slice borders unstretched (panels, buttons with
// rounded corners); Filled shows only `fillAmount` of it — from one side (horizontal, vertical)
// or as a pie swept around the centre (radial, a countdown ring).
#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/ui_sprites.h"

namespace hl {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// fillOrigin values: Horizontal 0 = left, 1 = right; Vertical 0 = bottom, 1 = top;
// Radial360 0 = bottom, 1 = right, 2 = top, 3 = left.

class Image : public GraphicBehaviour<Image> {
 public:
  const std::string& spriteName() const { return spriteName_; }
  void SetSprite(std::string name);
  void SetSprite(UiSpritePtr sprite);
  UiSpritePtr sprite() const;

  ImageType type() const { return type_; }
  void SetType(ImageType t);
  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod m);
  int fillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int origin);
  bool fillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool clockwise);
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);  // clamped to 0..1
  bool preserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool keep);
  // Divides the nine-slice borders (2 draws them half as wide).
  float pixelsPerUnitMultiplier() const { return borderDivisor_; }
  void SetPixelsPerUnitMultiplier(float m);

  TexturePtr mainTexture() const override;

 protected:
  void PopulateMesh(UiMesh& mesh, const LocalRect& rect, float pixelsPerUnit) override;

 private:
  void PopulateSliced(UiMesh& mesh, const LocalRect& rect, const UiSprite& s);
  void PopulateFilled(UiMesh& mesh, const LocalRect& rect, const UiSprite* s);

  std::string spriteName_;
  mutable UiSpritePtr sprite_;
  mutable bool looked_ = false;
  ImageType type_ = ImageType::Simple;
  FillMethod fillMethod_ = FillMethod::Radial360;
  int fillOrigin_ = 0;
  bool fillClockwise_ = true;
  float fillAmount_ = 1;
  bool preserveAspect_ = false;
  float borderDivisor_ = 1;
};

}  // namespace hl
