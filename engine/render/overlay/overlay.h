#pragma once
// Overlay: screen-space drawing on top of the 3D scene — coloured and textured rectangles,
// sprites and text — in pixel coordinates with the origin at the top-left, y down. What is
// drawn during a frame is shown by that frame's RenderSystem::Render(), after the 3D pass, in
// the order it was drawn, and then forgotten: draw again every frame.
//
// Painters are callbacks run inside Render() just before the overlay is drawn, for systems that
// redraw their whole screen each frame (the UI, test ad creatives).
//
// Text uses DejaVu Sans through SDL2_ttf; each (text, size, style) is rendered once to a
// texture and reused while it keeps being drawn.
#include <functional>
#include <string>
#include <string_view>

#include "engine/base/color.h"
#include "engine/render/queue/overlay_list.h"
#include "engine/render/materials/rect.h"
#include "engine/render/materials/sprite.h"
#include "engine/render/materials/texture.h"

namespace hl {

struct OverlayQuad {
  Rect rect;                       // pixels
  Color color = Color::White();    // tint (multiplies the texture)
  TexturePtr texture;              // null: a plain rectangle
  Rect uv{0, 0, 1, 1};             // texture area
  float rotation = 0;              // degrees, clockwise on screen, about `pivot`
  Vector2 pivot{0.5f, 0.5f};       // in 0..1 of the rect
};

enum class TextAlign { Left, Center, Right };

struct TextStyle {
  int size = 32;                   // pixels
  Color color = Color::White();
  TextAlign align = TextAlign::Left;  // relative to the position's x
  bool bold = false;
  int wrapWidth = 0;               // pixels; 0 = one line
};

class Overlay {
 public:
  static void DrawRect(const Rect& rect, const Color& color);
  static void DrawTexture(const Rect& rect, const TexturePtr& texture, const Color& tint = Color::White(),
                          const Rect& uv = {0, 0, 1, 1});
  static void DrawSprite(const Rect& rect, const Sprite& sprite, const Color& tint = Color::White());
  static void Draw(const OverlayQuad& quad);
  // Any four corners (pixels) with a texture coordinate each; a triangle repeats its last corner.
  static void DrawQuad(const Vector2 corners[4], const Vector2 uvs[4], const Color& color, const TexturePtr& texture);
  // Many quads at once (four vertices each, pixels, a colour per vertex): what the UI submits.
  static void DrawQuads(const DynamicVertex* quadVertices, size_t quadCount, const TexturePtr& texture);
  // Text whose top edge is at `position.y`; returns the drawn size in pixels (zero when the font
  // is missing — reported once in the log).
  static Vector2 DrawText(std::string_view text, Vector2 position, const TextStyle& style = {});
  static Vector2 MeasureText(std::string_view text, const TextStyle& style = {});

  // Clips later draws to `rect` (intersected with the current clip) until the matching PopClip.
  static void PushClip(const Rect& rect);
  static void PopClip();

  static int AddPainter(std::function<void()> painter);
  static void RemovePainter(int id);

  // Render system use: runs the painters, hands out the frame's list, forgets it afterwards.
  static void RunPainters();
  static const OverlayList& list();
  static void EndFrame();
  // Drops every draw, clip, painter and cached text (tests).
  static void Reset();
};

}  // namespace hl
