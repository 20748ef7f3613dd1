#pragma once
// Sprite: an area of a texture, with the pivot it is placed and turned by. The rect is in
// pixels of the texture (origin top-left); the pivot in 0..1 of the rect (0.5, 0.5 = centre).
#include <memory>
#include <string>

#include "engine/render/materials/rect.h"
#include "engine/render/materials/texture.h"

namespace hl {

struct Sprite;
using SpritePtr = std::shared_ptr<Sprite>;

struct Sprite {
  std::string name;
  TexturePtr texture;
  Rect rect;
  Vector2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100.0f;

  // The whole texture when `rect` is empty.
  static SpritePtr Create(TexturePtr texture, Rect rect = {}, Vector2 pivot = {0.5f, 0.5f});
  // The rect in texture coordinates (0..1), for drawing.
  Rect uvRect() const;
  Vector2 size() const { return rect.size(); }
};

}  // namespace hl
