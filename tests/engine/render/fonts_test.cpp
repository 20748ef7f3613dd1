// One font object per weight serves every size: asking for sizes in any order gives each size's
// own metrics and pictures, as a font opened at that size alone would.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <vector>

#include "engine/render/overlay/fonts.h"

using namespace hl;

namespace {

struct Measured {
  int ascent, lineSkip, advance, width, height;
  bool operator==(const Measured&) const = default;
};

// The capital W at `size`: metrics and the rendered picture's size.
Measured MeasureW(int size, bool bold) {
  TTF_Font* font = Fonts::Get(size, bold);
  EXPECT_NE(font, nullptr);
  if (!font) return {};
  const FontLibrary& ttf = Fonts::Ttf();
  Measured m{ttf.FontAscent(font), ttf.FontLineSkip(font), 0, 0, 0};
  int minx, maxx, miny, maxy;
  ttf.GlyphMetrics32(font, 'W', &minx, &maxx, &miny, &maxy, &m.advance);
  if (SDL_Surface* s = ttf.RenderGlyph32_Blended(font, 'W', SDL_Color{255, 255, 255, 255})) {
    m.width = s->w;
    m.height = s->h;
    SDL_FreeSurface(s);
  }
  return m;
}

TEST(FontsTest, EverySizeMeasuresAsItselfWhateverWasAskedBefore) {
  if (!Fonts::Get(16, false)) GTEST_SKIP() << "no font on this machine";
  struct Ask {
    int size;
    bool bold;
  };
  const std::vector<Ask> asks = {{12, false}, {40, false}, {12, true}, {72, true}, {40, false}, {12, false}, {72, true}};
  std::vector<Measured> first;
  for (const Ask& a : asks) first.push_back(MeasureW(a.size, a.bold));
  // Again in the reverse order: each size measures the same as the first time.
  for (size_t i = asks.size(); i-- > 0;)
    EXPECT_EQ(MeasureW(asks[i].size, asks[i].bold), first[i]) << asks[i].size << (asks[i].bold ? " bold" : "");
  // And sizes really differ: a 40-pixel W is over three times a 12-pixel one.
  EXPECT_GT(first[1].advance, 3 * first[0].advance);
  EXPECT_GT(first[1].lineSkip, 3 * first[0].lineSkip);
  EXPECT_GT(first[3].height, first[1].height);
  // The bold W is wider than the regular one at the same size.
  EXPECT_GT(first[2].advance, first[0].advance);
}

}  // namespace
