#pragma once
// FontAtlas: glyphs rendered by SDL2_ttf (DejaVu Sans, regular and bold) into one shared texture,
// so that every text on screen draws from the same atlas and batches with other texts. Glyphs
// are added as texts first need them; when the atlas is full it grows taller (up to kMaxHeight),
// and past that starts over. Either way its generation changes and texts rebuild their quads.
#include <cstdint>

#include "engine/render/materials/rect.h"
#include "engine/render/materials/texture.h"

namespace hl {

struct GlyphInfo {
  Rect uv;            // 0..1 of the atlas (v = 0 at the top)
  float width = 0;    // bitmap size in pixels
  float height = 0;
  float advance = 0;  // pen advance in pixels
  float offsetX = 0;  // bitmap left edge from the pen
};

struct FontMetrics {
  float ascent = 0;   // pixels above the baseline
  float descent = 0;  // pixels below it (positive)
  float lineSkip = 0; // baseline to baseline
};

class FontAtlas {
 public:
  static constexpr int kSize = 1024;       // width
  // A screen's texts fit in a few shelves; the atlas doubles its height when they do not.
  static constexpr int kFirstHeight = 256;
  static constexpr int kMaxHeight = 4096;

  // False (reported once) when SDL2_ttf or the font is unavailable; texts then draw nothing.
  static bool Available();
  static bool Metrics(int pixelSize, bool bold, FontMetrics& out);
  // Pen advance and kerning only (no rasterising): what measuring needs.
  static float Advance(uint32_t codepoint, int pixelSize, bool bold);
  static float Kerning(uint32_t previous, uint32_t codepoint, int pixelSize, bool bold);
  // The glyph in the atlas, rasterised on first use. False for a glyph the font lacks.
  static bool Glyph(uint32_t codepoint, int pixelSize, bool bold, GlyphInfo& out);

  static const TexturePtr& texture();
  static uint64_t generation();
  // Uploads glyphs added since the last call (once per submitted frame).
  static void Flush();
  static void Reset();
};

}  // namespace hl
