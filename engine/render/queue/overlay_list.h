#pragma once
// OverlayList: the screen-space draws of one frame, as batches of textured, coloured quads in
// pixel coordinates (origin top-left). Consecutive quads with the same texture and clip share a
// batch, so one batch is one draw call.
#include <cstdint>
#include <vector>

#include "engine/render/materials/rect.h"
#include "engine/render/queue/render_queue.h"
#include "engine/render/materials/texture.h"

namespace hl {

struct OverlayBatch {
  TexturePtr texture;   // never null (white for plain rectangles)
  bool clipped = false;
  Rect clip;            // pixels, when clipped
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
};

struct OverlayList {
  std::vector<DynamicVertex> vertices;  // position.xy in pixels, z unused
  std::vector<uint32_t> indices;
  std::vector<OverlayBatch> batches;

  void Clear() {
    vertices.clear();
    indices.clear();
    batches.clear();
  }
  // Appends a quad (corners clockwise from the top-left on screen).
  void AddQuad(const Vector2 corners[4], const Rect& uv, const Color& color, const TexturePtr& texture,
               const Rect* clip);
  // The same with a texture coordinate per corner.
  void AddQuad(const Vector2 corners[4], const Vector2 uvs[4], const Color& color, const TexturePtr& texture,
               const Rect* clip);
  // `quadCount` quads at once, four vertices each (a colour per vertex), in one batch check.
  void AddQuads(const DynamicVertex* quadVertices, size_t quadCount, const TexturePtr& texture, const Rect* clip);
};

}  // namespace hl
