/*
 * Rebuilds world-space quads for a text or a single sprite whenever Record is called. Both Record
 * methods leave early when there is nothing to draw, then point the material at the right texture,
 * open a dynamic batch with the object's depth and sorting order, push four corners per quad
 * through Place and close the batch.
 */
#include "engine/ui/world_renderers.h"

#include "engine/scene/game_object.h"
#include "engine/ui/font_atlas.h"

namespace hl {
namespace {

// Corner `local` (world units in the object's plane) in the world: turned to the camera, or by
// the object's rotation.
Vector3 Place(const Transform& t, const RenderView& view, bool faceCamera, Vector2 local) {
  if (!faceCamera) return t.TransformPoint({local.x, local.y, 0});
  // When facing the camera, only position and x/y scale come from the transform, so rotation has
  // no effect: local (0.5, 0) at scale 2 lands one unit along view.right.
  Vector3 s = t.lossyScale();
  return t.position() + view.right * (local.x * s.x) + view.up * (local.y * s.y);
}

void EnsureTexture(Material& m, const TexturePtr& texture) {
  if (m.mainTexture() != texture) m.SetMainTexture(texture);
}

}  // namespace

MaterialPtr WorldText::DefaultMaterial() const { return Material::Create("Particles/Alpha"); }

void WorldText::Record(RenderQueue& queue, const RenderView& view) {
  // Cleared before the early return, so an empty text reports zero quads rather than the last
  // count.
  quads_ = 0;
  // The box is centred on the object: the default 512 by 128 starts at (-256, -64) and, at 0.01
  // units per pixel, spans 5.12 by 1.28 world units before scaling.
  const UiMesh& mesh = text.Mesh({-boxSize.x * 0.5f, -boxSize.y * 0.5f, boxSize.x, boxSize.y}, 1);
  if (mesh.vertices.empty()) return;
  FontAtlas::Flush();  // glyphs added just now reach the GPU with this frame
  Material& m = *material();
  EnsureTexture(m, FontAtlas::texture());
  const Transform& t = transform();
  queue.BeginDynamic(m, view.Depth(t.position()), sortingOrder);
  for (size_t q = 0; q < mesh.quadCount(); ++q) {
    uint32_t first = 0;
    for (int i = 0; i < 4; ++i) {
      const UiVertex& v = mesh.vertices[q * 4 + i];
      uint32_t index = queue.PushVertex(Place(t, view, faceCamera, v.position * unitsPerPixel), v.uv, v.color);
      if (i == 0) first = index;
    }
    // Only the first index is kept, so the four pushes must yield consecutive indices.
    queue.PushQuad(first, first + 1, first + 2, first + 3);
  }
  queue.EndDynamic();
  quads_ = mesh.quadCount();
}

MaterialPtr WorldSprite::DefaultMaterial() const { return Material::Create("Particles/Alpha"); }

void WorldSprite::Record(RenderQueue& queue, const RenderView& view) {
  // The lookup is repeated when the name changes, and also on each call while the sprite is still
  // not found.
  if (resolvedName_ != sprite || !resolved_) {
    resolvedName_ = sprite;
    resolved_ = UiSprites::Find(sprite);
  }
  if (!resolved_ || size.x <= 0) return;
  Vector2 s = size;
  // A width of 2 with a 100 by 50 sprite gives a height of 1; a sprite rectangle without width
  // falls back to a square.
  if (s.y <= 0) s.y = resolved_->rect.width > 0 ? s.x * resolved_->rect.height / resolved_->rect.width : s.x;
  Material& m = *material();
  EnsureTexture(m, resolved_->texture);
  const Transform& t = transform();
  queue.BeginDynamic(m, view.Depth(t.position()), sortingOrder);
  const Vector2 corners[4] = {{-0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}};
  uint32_t first = 0;
  for (int i = 0; i < 4; ++i) {
    // Moves the corner from the -0.5..0.5 range to 0..1, the position within the sprite that Uv is
    // asked for.
    Vector2 c01 = corners[i] + 0.5f;
    uint32_t index = queue.PushVertex(Place(t, view, faceCamera, corners[i] * s), resolved_->Uv(c01), color);
    if (i == 0) first = index;
  }
  queue.PushQuad(first, first + 1, first + 2, first + 3);
  queue.EndDynamic();
}

}  // namespace hl
