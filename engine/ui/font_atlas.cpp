/*
 * Keeps a cache of rasterised glyphs, keyed by code point, pixel size and weight, packed on
 * shelves in one texture. A lookup that misses renders the glyph through SDL2_ttf, finds it a
 * spot, copies its coverage and marks the texture for Flush() to upload. Positions are stored in
 * pixels and turned into texture coordinates on each lookup, because growing changes the height.
 * Whoever keeps coordinates must compare generation() and fetch them again once it has changed.
 */
#include "engine/ui/font_atlas.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <map>
#include <tuple>

#include "engine/base/log.h"
#include "engine/render/overlay/fonts.h"

namespace hl {
namespace {

constexpr int kPadding = 1;  // clear pixels between glyphs, so bilinear sampling never bleeds

struct GlyphKey {
  uint32_t codepoint;
  int size;
  bool bold;
  bool operator<(const GlyphKey& o) const { return std::tie(codepoint, size, bold) < std::tie(o.codepoint, o.size, o.bold); }
};

// A glyph's place in the atlas, in pixels (texture coordinates follow the atlas's height).
struct Placed {
  GlyphInfo info;
  int x = 0, y = 0;
};

// A null texture means the atlas is not started or was reset; ClearAtlas() must then set the
// cursor and height before anything is placed.
struct State {
  std::map<GlyphKey, Placed> glyphs;
  // Glyphs that could not be supplied, remembered so that later calls return early. It outlives
  // ClearAtlas() and is emptied by Reset().
  std::map<GlyphKey, bool> missing;
  TexturePtr texture;
  uint64_t generation = 1;
  bool pendingUpload = false;
  int cursorX = kPadding, cursorY = kPadding, shelfHeight = 0;
  int height = FontAtlas::kFirstHeight;
};

State& S() {
  static State s;
  return s;
}

TTF_Font* Font(int size, bool bold) { return Fonts::Get(size, bold); }

TexturePtr NewTexture(int height) {
  auto t = std::make_shared<Texture>(FontAtlas::kSize, height, Color(1, 1, 1, 0));
  t->name = "GlyphAtlas";
  t->wrapMode = TextureWrapMode::Clamp;
  t->mipmaps = false;
  t->whiteWithAlpha = true;  // glyphs are white; only their coverage differs
  return t;
}

// Every position handed out before is void afterwards, hence the new generation.
void ClearAtlas(State& s) {
  s.glyphs.clear();
  s.height = FontAtlas::kFirstHeight;
  s.texture = NewTexture(s.height);
  s.cursorX = s.cursorY = kPadding;
  s.shelfHeight = 0;
  ++s.generation;
  s.pendingUpload = true;
}

// Twice as tall, the glyphs kept where they are (their texture coordinates change).
bool Grow(State& s) {
  if (s.height >= FontAtlas::kMaxHeight) return false;
  TexturePtr bigger = NewTexture(s.height * 2);
  const std::vector<uint8_t>& old = s.texture->rgba();
  for (int y = 0; y < s.height; ++y)
    for (int x = 0; x < FontAtlas::kSize; ++x) {
      size_t i = (static_cast<size_t>(y) * FontAtlas::kSize + x) * 4;
      // The new texture starts with zero alpha, so empty pixels need no copying.
      if (old[i + 3]) bigger->SetPixel(x, y, Color(1, 1, 1, old[i + 3] / 255.0f));
    }
  s.texture = bigger;
  s.height *= 2;
  ++s.generation;
  s.pendingUpload = true;
  return true;
}

// For example, a glyph at y = 128 has v = 0.5 in an atlas 256 high and 0.25 once it has grown to
// 512.
GlyphInfo WithUv(const State& s, const Placed& p) {
  GlyphInfo g = p.info;
  float w = static_cast<float>(FontAtlas::kSize), h = static_cast<float>(s.height);
  g.uv = {p.x / w, p.y / h, g.width / w, g.height / h};
  return g;
}

// A place for a w × h bitmap on the shelves; false when the atlas is full.
bool Place(State& s, int w, int h, int& x, int& y) {
  if (w + 2 * kPadding > FontAtlas::kSize || h + 2 * kPadding > s.height) return false;
  // The row is full, so a new shelf opens below the tallest bitmap of this one: from cursorY 1
  // with a shelf 30 high, the next starts at 1 + 30 + 1 = 32. Earlier shelves are not revisited.
  if (s.cursorX + w + kPadding > FontAtlas::kSize) {
    s.cursorX = kPadding;
    s.cursorY += s.shelfHeight + kPadding;
    s.shelfHeight = 0;
  }
  if (s.cursorY + h + kPadding > s.height) return false;
  x = s.cursorX;
  y = s.cursorY;
  s.cursorX += w + kPadding;
  if (h > s.shelfHeight) s.shelfHeight = h;
  return true;
}

}  // namespace

bool FontAtlas::Available() { return Font(16, false) != nullptr; }

bool FontAtlas::Metrics(int pixelSize, bool bold, FontMetrics& out) {
  TTF_Font* f = Font(pixelSize, bold);
  if (!f) return false;
  out.ascent = static_cast<float>(Fonts::Ttf().FontAscent(f));
  // SDL2_ttf gives the descent as a negative number below the baseline; the sign is flipped to
  // keep FontMetrics positive.
  out.descent = static_cast<float>(-Fonts::Ttf().FontDescent(f));
  out.lineSkip = static_cast<float>(Fonts::Ttf().FontLineSkip(f));
  return true;
}

float FontAtlas::Advance(uint32_t codepoint, int pixelSize, bool bold) {
  TTF_Font* f = Font(pixelSize, bold);
  int minx, maxx, miny, maxy, advance = 0;
  if (!f || Fonts::Ttf().GlyphMetrics32(f, codepoint, &minx, &maxx, &miny, &maxy, &advance) != 0) return 0;
  return static_cast<float>(advance);
}

float FontAtlas::Kerning(uint32_t previous, uint32_t codepoint, int pixelSize, bool bold) {
  TTF_Font* f = Font(pixelSize, bold);
  // Zero stands for no previous glyph, as at the start of a line.
  if (!f || previous == 0) return 0;
  return static_cast<float>(Fonts::Ttf().GetFontKerningSizeGlyphs32(f, previous, codepoint));
}

bool FontAtlas::Glyph(uint32_t codepoint, int pixelSize, bool bold, GlyphInfo& out) {
  State& s = S();
  GlyphKey key{codepoint, pixelSize, bold};
  if (auto it = s.glyphs.find(key); it != s.glyphs.end()) {
    out = WithUv(s, it->second);
    return true;
  }
  if (s.missing.count(key)) return false;
  TTF_Font* f = Font(pixelSize, bold);
  // Not recorded as missing, so a later call tries the font again.
  if (!f) return false;
  if (!s.texture) ClearAtlas(s);
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  if (!Fonts::Ttf().GlyphIsProvided32(f, codepoint) || Fonts::Ttf().GlyphMetrics32(f, codepoint, &minx, &maxx, &miny, &maxy, &advance) != 0) {
    s.missing[key] = true;
    return false;
  }
  GlyphInfo g;
  g.advance = static_cast<float>(advance);
  g.offsetX = static_cast<float>(minx < 0 ? minx : 0);
  SDL_Surface* rendered = Fonts::Ttf().RenderGlyph32_Blended(f, codepoint, SDL_Color{255, 255, 255, 255});
  // RGBA32 fixes the byte order whatever the platform, so the copy below can read alpha from the
  // fourth byte of each pixel.
  SDL_Surface* rgba = rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
  if (rendered) SDL_FreeSurface(rendered);
  if (!rgba) {
    // A space renders nothing: it still advances the pen.
    s.glyphs[key] = {g, 0, 0};
    out = g;
    return true;
  }
  int x = 0, y = 0;
  // Full: grow, or at the largest start over. Either way texts notice the new generation and
  // rebuild their quads.
  bool placed = Place(s, rgba->w, rgba->h, x, y);
  while (!placed && Grow(s)) placed = Place(s, rgba->w, rgba->h, x, y);
  if (!placed) {
    // The new glyph is not in the map yet, so clearing drops only the older ones, which are
    // rasterised again when next asked for.
    ClearAtlas(s);
    if (!Place(s, rgba->w, rgba->h, x, y)) {
      SDL_FreeSurface(rgba);
      s.missing[key] = true;
      return false;
    }
  }
  SDL_LockSurface(rgba);
  for (int row = 0; row < rgba->h; ++row) {
    // Rows are stepped by pitch, since a surface may pad them beyond width * 4 bytes.
    const uint8_t* src = static_cast<const uint8_t*>(rgba->pixels) + row * rgba->pitch;
    for (int col = 0; col < rgba->w; ++col) {
      float alpha = src[col * 4 + 3] / 255.0f;
      if (alpha > 0) s.texture->SetPixel(x + col, y + row, Color(1, 1, 1, alpha));
    }
  }
  SDL_UnlockSurface(rgba);
  g.width = static_cast<float>(rgba->w);
  g.height = static_cast<float>(rgba->h);
  SDL_FreeSurface(rgba);
  s.pendingUpload = true;
  Placed where{g, x, y};
  s.glyphs[key] = where;
  out = WithUv(s, where);
  return true;
}

const TexturePtr& FontAtlas::texture() {
  State& s = S();
  if (!s.texture) ClearAtlas(s);
  return s.texture;
}

uint64_t FontAtlas::generation() { return S().generation; }

void FontAtlas::Flush() {
  State& s = S();
  // Glyphs added between two calls share one upload.
  if (s.pendingUpload && s.texture) s.texture->Apply();
  s.pendingUpload = false;
}

void FontAtlas::Reset() {
  State& s = S();
  s.glyphs.clear();
  s.missing.clear();
  // Dropping the texture is what makes the next Glyph() or texture() call run ClearAtlas(), which
  // also rewinds the shelf cursor.
  s.texture.reset();
  ++s.generation;
}

}  // namespace hl
