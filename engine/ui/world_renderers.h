#pragma once
// Text and UI sprites placed in the 3D world (a label over the car, a coin over a reward box),
// drawn by the camera with the scene: depth-tested, alpha-blended, facing the camera unless told
// otherwise. They use the same glyph atlas and UI atlas as the canvases.
//
// Sizes: WorldText lays its text out in raster pixels (text.fontSize, inside `boxSize`, by the
// text's alignment) and shows each pixel `unitsPerPixel` world units large; WorldSprite is
// `size` world units (height 0 keeps the sprite's aspect). The object's scale multiplies both.
#include <string>

#include "engine/render/system/renderer.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_sprites.h"

namespace hl {

class WorldText : public RendererBehaviour<WorldText> {
 public:
  Text text;  // content and looks: string, size, colour, alignment, outline or shadow
  Vector2 boxSize{512, 128};
  float unitsPerPixel = 0.01f;
  bool faceCamera = true;

  // Glyph quads of the last frame (tests).
  size_t quadCount() const { return quads_; }

 protected:
  void Record(RenderQueue& queue, const RenderView& view) override;
  MaterialPtr DefaultMaterial() const override;

 private:
  size_t quads_ = 0;
};

class WorldSprite : public RendererBehaviour<WorldSprite> {
 public:
  std::string sprite;
  Color color = Color::White();
  Vector2 size{1, 0};
  bool faceCamera = true;

 protected:
  void Record(RenderQueue& queue, const RenderView& view) override;
  MaterialPtr DefaultMaterial() const override;

 private:
  UiSpritePtr resolved_;
  std::string resolvedName_;
};

}  // namespace hl
