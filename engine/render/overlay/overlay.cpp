/*
 * Turns screen-space draw calls into batched triangles held in one static State. Text, sprites,
 * textures and plain rectangles funnel through Draw, which works out the corners, while DrawQuad
 * and DrawQuads bring their own. These paths meet in OverlayList::AddQuads, which appends
 * vertices, indices and batches. The top of the clip stack applies to a draw at the moment it is
 * made. A frame runs the painters, then reads list(), then calls EndFrame, which empties the draws
 * and clips but keeps the painters.
 */
#include "engine/render/overlay/overlay.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/overlay/text_cache.h"

namespace hl {

void OverlayList::AddQuad(const Vector2 corners[4], const Rect& uv, const Color& color, const TexturePtr& texture,
                          const Rect* clip) {
  const Vector2 uvs[4] = {{uv.x, uv.y}, {uv.xMax(), uv.y}, {uv.xMax(), uv.yMax()}, {uv.x, uv.yMax()}};
  AddQuad(corners, uvs, color, texture, clip);
}

void OverlayList::AddQuad(const Vector2 corners[4], const Vector2 uvs[4], const Color& color, const TexturePtr& texture,
                          const Rect* clip) {
  DynamicVertex q[4];
  for (int i = 0; i < 4; ++i) q[i] = {Vector3(corners[i], 0), uvs[i], color};
  AddQuads(q, 1, texture, clip);
}

void OverlayList::AddQuads(const DynamicVertex* quadVertices, size_t quadCount, const TexturePtr& texture, const Rect* clip) {
  // Returning here keeps a batch without indices from being opened.
  if (quadCount == 0) return;
  const TexturePtr& tex = texture ? texture : Texture::White();
  bool clipped = clip != nullptr;
  // Only the last batch can be extended: joining an earlier one with the same texture would move
  // this quad beneath whatever was drawn in between. Textures A, B, A therefore make three
  // batches.
  if (batches.empty() || batches.back().texture != tex || batches.back().clipped != clipped ||
      (clipped && !(batches.back().clip == *clip))) {
    OverlayBatch& b = batches.emplace_back();
    b.texture = tex;
    b.clipped = clipped;
    if (clip) b.clip = *clip;
    b.firstIndex = static_cast<uint32_t>(indices.size());
  }
  // Indices count from the start of the shared vertex array, not from the batch, so the base is
  // taken before the insert. With 4 vertices already stored, one quad becomes 4 5 6, 4 6 7.
  uint32_t base = static_cast<uint32_t>(vertices.size());
  vertices.insert(vertices.end(), quadVertices, quadVertices + quadCount * 4);
  size_t at = indices.size();
  indices.resize(at + quadCount * 6);
  uint32_t* out = indices.data() + at;
  for (size_t q = 0; q < quadCount; ++q, base += 4)
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) *out++ = base + i;
  batches.back().indexCount += static_cast<uint32_t>(quadCount * 6);
}

namespace {

struct State {
  OverlayList list;
  std::vector<Rect> clips;
  std::vector<std::pair<int, std::function<void()>>> painters;
  // Keeps counting up even across Reset, so an old id cannot remove a newer painter.
  int nextPainter = 1;
};

State& S() {
  static State s;
  return s;
}

}  // namespace

void Overlay::Draw(const OverlayQuad& q) {
  State& s = S();
  const Rect* clip = s.clips.empty() ? nullptr : &s.clips.back();
  if (clip && clip->empty()) return;
  Vector2 corners[4] = {{q.rect.x, q.rect.y}, {q.rect.xMax(), q.rect.y}, {q.rect.xMax(), q.rect.yMax()},
                        {q.rect.x, q.rect.yMax()}};
  if (q.rotation != 0) {
    // For a 100 by 50 rect at the origin with the centre as pivot (50, 25), a turn of 90 degrees
    // takes the top-left corner's offset (-50, -25) to (25, -50), which lands at (75, -25).
    Vector2 pivot(q.rect.x + q.rect.width * q.pivot.x, q.rect.y + q.rect.height * q.pivot.y);
    // Clockwise on screen, where y points down.
    float a = q.rotation * Math::Deg2Rad, c = std::cos(a), sn = std::sin(a);
    for (auto& p : corners) {
      Vector2 d = p - pivot;
      p = pivot + Vector2(d.x * c - d.y * sn, d.x * sn + d.y * c);
    }
  }
  s.list.AddQuad(corners, q.uv, q.color, q.texture, clip);
}

void Overlay::DrawQuad(const Vector2 corners[4], const Vector2 uvs[4], const Color& color, const TexturePtr& texture) {
  State& s = S();
  const Rect* clip = s.clips.empty() ? nullptr : &s.clips.back();
  if (clip && clip->empty()) return;
  s.list.AddQuad(corners, uvs, color, texture, clip);
}

void Overlay::DrawQuads(const DynamicVertex* quadVertices, size_t quadCount, const TexturePtr& texture) {
  State& s = S();
  const Rect* clip = s.clips.empty() ? nullptr : &s.clips.back();
  if (clip && clip->empty()) return;
  s.list.AddQuads(quadVertices, quadCount, texture, clip);
}

void Overlay::DrawRect(const Rect& rect, const Color& color) {
  OverlayQuad q;
  q.rect = rect;
  q.color = color;
  Draw(q);
}

void Overlay::DrawTexture(const Rect& rect, const TexturePtr& texture, const Color& tint, const Rect& uv) {
  OverlayQuad q;
  q.rect = rect;
  q.color = tint;
  q.texture = texture;
  q.uv = uv;
  Draw(q);
}

void Overlay::DrawSprite(const Rect& rect, const Sprite& sprite, const Color& tint) {
  DrawTexture(rect, sprite.texture, tint, sprite.uvRect());
}

Vector2 Overlay::MeasureText(std::string_view text, const TextStyle& style) {
  // Uses the same cache key as DrawText, so measuring a text and then drawing it renders it once.
  TexturePtr t = TextCache::Get(text, style.size, style.bold, style.wrapWidth);
  return t ? Vector2(t->width(), t->height()) : Vector2(0, 0);
}

Vector2 Overlay::DrawText(std::string_view text, Vector2 position, const TextStyle& style) {
  TexturePtr t = TextCache::Get(text, style.size, style.bold, style.wrapWidth);
  if (!t) return {0, 0};
  Vector2 size(t->width(), t->height());
  float x = position.x;
  // A text 101 pixels wide centred on x = 200 starts at 149.5, which the rounding below moves to
  // 150.
  if (style.align == TextAlign::Center) x -= size.x * 0.5f;
  if (style.align == TextAlign::Right) x -= size.x;
  // Whole pixels keep glyph edges sharp.
  DrawTexture(Rect(std::round(x), std::round(position.y), size.x, size.y), t, style.color);
  return size;
}

void Overlay::PushClip(const Rect& rect) {
  State& s = S();
  // Each entry is already cut by those beneath it, so a draw needs to look at the top one only.
  s.clips.push_back(s.clips.empty() ? rect : Intersection(s.clips.back(), rect));
}

void Overlay::PopClip() {
  if (!S().clips.empty()) S().clips.pop_back();
}

int Overlay::AddPainter(std::function<void()> painter) {
  int id = S().nextPainter++;
  S().painters.emplace_back(id, std::move(painter));
  return id;
}

void Overlay::RemovePainter(int id) {
  auto& p = S().painters;
  p.erase(std::remove_if(p.begin(), p.end(), [id](auto& e) { return e.first == id; }), p.end());
}

void Overlay::RunPainters() {
  // A copy: a painter may add or remove painters.
  auto painters = S().painters;
  // A painter removed during this loop still runs this time, and one added waits for the next
  // call.
  for (auto& [id, fn] : painters)
    if (fn) fn();
}

const OverlayList& Overlay::list() { return S().list; }

void Overlay::EndFrame() {
  S().list.Clear();
  // A push left without its pop ends here instead of clipping the next frame.
  S().clips.clear();
  TextCache::EndFrame();
}

void Overlay::Reset() {
  EndFrame();
  S().painters.clear();
  TextCache::Reset();
}

}  // namespace hl
