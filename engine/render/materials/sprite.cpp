/*
 * Makes sprites from textures and turns their pixel rects into texture coordinates.
 */
#include "engine/render/materials/sprite.h"

namespace hl {

SpritePtr Sprite::Create(TexturePtr texture, Rect rect, Vector2 pivot) {
  auto s = std::make_shared<Sprite>();
  if (rect.empty() && texture) rect = Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
  if (texture) s->name = texture->name;
  s->texture = std::move(texture);
  s->rect = rect;
  s->pivot = pivot;
  return s;
}

Rect Sprite::uvRect() const {
  // Avoids dividing by zero. Otherwise a 32 pixel wide rect at x 64 in a 256 pixel wide texture
  // gives x 0.25, width 0.125.
  if (!texture || texture->width() == 0 || texture->height() == 0) return {0, 0, 1, 1};
  float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
  return {rect.x / w, rect.y / h, rect.width / w, rect.height / h};
}

}  // namespace hl
