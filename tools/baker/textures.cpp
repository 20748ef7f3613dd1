/*
 * Draws each shared picture in code and hands it to the bake context for writing. The sprites and
 * the chequer are built from flat shapes, while road, water and grounds are computed pixel by
 * pixel from the tiling noise in Fbm, with details placed so that opposite edges still meet. The
 * Checker functions at the end restate PaintChecker's pixel layout as UVs, so the two have to
 * change together.
 */
#include "tools/baker/textures.h"

#include <cmath>

#include "tools/baker/palette.h"

namespace hl::baker {

namespace {

constexpr float kPi = 3.14159265f;
// Indexed by CheckerSwatch's numeric value, so the order here must match that enum.
const char* const kCheckerSwatches[8] = {"#E53935", "#FFFFFF", "#2B2E35", "#FFD93B",
                                         "#3D7BEA", "#B8C2CE", "#FFC928", "#47A23A"};

Image PaintChecker() {
  Image img(256, 256);
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 16; ++col) {
      bool dark = (row + col) % 2 == 1;
      img.FillRect({col * 16, row * 16, col * 16 + 16, row * 16 + 16}, dark ? Hex("#1E2126") : Color::White());
      img.FillRect({col * 16, 64 + row * 16, col * 16 + 16, 80 + row * 16}, dark ? Hex("#E53935") : Color::White());
    }
  for (int i = 0; i < 8; ++i) {
    // Swatches sit four to a row below the two strips: i = 5 (Metal) fills the 64-pixel square
    // from (64, 192).
    int x = (i % 4) * 64, y = 128 + (i / 4) * 64;
    img.FillRect({x, y, x + 64, y + 64}, Hex(kCheckerSwatches[i]));
  }
  return img;
}

Image PaintParticle() {
  Image img(64, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      float r = std::hypot(x + 0.5f - 32, y + 0.5f - 32) / 32;
      float a = Math::Clamp01(1 - r);
      // Smoothstep falloff, flat at the centre and at the rim: halfway out a = 0.5 gives alpha
      // 0.5. Colour stays white even at zero alpha, so filtering brings in no dark fringe.
      img.Set(x, y, {1, 1, 1, a * a * (3 - 2 * a)});
    }
  return img;
}

Image PaintConfetti() {
  Image img(128, 128);
  const char* colors[] = {"#FF4F6D", "#FFD93B", "#3DD6F5", "#8BE04E", "#B36BFF", "#FF9A2E", "#FFFFFF", "#FF8FC0"};
  for (int i = 0; i < 16; ++i) {
    float cx = (i % 4) * 32 + 16, cy = (i / 4) * 32 + 16;
    // Works out as 5 × (row + column) mod 8, so the four cells of a row, and the four of one shape
    // in a column, all differ in colour.
    Color c = Hex(colors[(i * 5 + i / 4) % 8]);
    switch (i % 4) {
      case 0: img.FillRoundedRect(cx - 10, cy - 6, cx + 10, cy + 6, 2, c); break;
      case 1: img.FillCircle(cx, cy, 9, c); break;
      case 2: img.FillPolygon({{cx, cy - 11}, {cx + 10, cy + 8}, {cx - 10, cy + 8}}, c); break;
      default: img.Line(cx - 9, cy + 6, cx + 9, cy - 6, 6, c);
    }
  }
  return img;
}

std::vector<Vector2> Star(float cx, float cy, float outer, float inner, int points) {
  std::vector<Vector2> p;
  for (int i = 0; i < points * 2; ++i) {
    // Starts at the smallest y and alternates outer and inner corners; five points give ten
    // corners 36° apart.
    float a = -kPi / 2 + i * kPi / points, r = i % 2 ? inner : outer;
    p.push_back({cx + std::cos(a) * r, cy + std::sin(a) * r});
  }
  return p;
}

Image PaintCoinIcon() {
  Image img(128, 128);
  img.FillCircle(64, 66, 60, Hex("#C7860B"));
  img.FillCircle(64, 62, 60, Hex("#F2A91C"));
  img.FillCircle(64, 62, 48, Hex("#FFD23F"));
  img.FillRing(64, 62, 48, 4, Hex("#E29A14"));
  img.FillPolygon(Star(64, 64, 30, 13, 5), Hex("#E29A14"));
  img.FillPolygon(Star(64, 61, 30, 13, 5), Hex("#FFF1A8"));
  // Shine.
  img.FillSdf({0, 0, 128, 128},
              [](float x, float y) {
                float d = std::abs(std::hypot(x - 64, y - 62) - 40) - 3;
                // The larger of two distances keeps only their overlap: the ring between radii 37
                // and 43, cut to the side where both offsets from the centre sum to less than -20.
                return std::max(d, (x - 64) + (y - 62) + 20);
              },
              WithAlpha(Color::White(), 0.7f));
  return img;
}

// Fractal value noise tiling over the picture (periods in cells across it).
float Fbm(float x, float y, int w, int h, int cells, uint32_t seed) {
  float sum = 0, amp = 0.5f, norm = 0;
  for (int o = 0; o < 4; ++o) {
    int c = cells << o;
    // Each octave doubles the cells and takes its own seed. Cells are square, so a 256×512 picture
    // with 8 across has 16 down; c * h / w must divide exactly or the vertical seam shows.
    sum += ValueNoise(x / w * c, y / h * c * h / w, c, c * h / w, seed + o) * amp;
    norm += amp;
    amp *= 0.5f;
  }
  // The four weights sum to 0.9375; dividing by them restores the noise's full range.
  return sum / norm;
}

Image PaintRoad() {
  const int w = 256, h = 512;
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float n = Fbm(x + 0.5f, y + 0.5f, w, h, 8, 11);
      float grit = Hash01(static_cast<uint32_t>(x), static_cast<uint32_t>(y), 5);
      // A mid grey: the hazards' near-black (#292929) stands out on it.
      float v = 0.42f + (n - 0.5f) * 0.08f + (grit - 0.5f) * 0.05f;
      img.Set(x, y, {v * 0.95f, v * 0.97f, v * 1.06f, 1});
    }
  const Color paint = Hex("#F4F4EE");
  img.FillRect({10, 0, 22, h}, paint);
  img.FillRect({w - 22, 0, w - 10, h}, paint);
  // The dash covers 256 of 512 rows, so repeated tiles show dashes and gaps of equal length.
  img.FillRoundedRect(122, 64, 134, 320, 3, paint);  // one dash per tile, tiles end to end
  return img;
}

Image PaintWater() {
  const int s = 256;
  Image img(s, s);
  for (int y = 0; y < s; ++y)
    for (int x = 0; x < s; ++x) {
      float n = Fbm(x + 0.5f, y + 0.5f, s, s, 4, 21);
      float band = std::abs(std::fmod(n * 9.0f, 1.0f) - 0.5f);  // contour lines
      // Peaks where band is 0.42 and fades out 0.08 to either side, drawing a pair of thin lines
      // around each contour. At the fmod wrap band is 0.5 and ripple is 0, so no hard edge appears
      // there.
      float ripple = Math::Clamp01((0.08f - std::abs(band - 0.42f)) / 0.08f);
      float v = 0.86f + (n - 0.5f) * 0.1f;
      Color base{v * 0.9f, v * 0.97f, v, 1};
      img.Set(x, y, Mix(base, Color::White(), ripple * 0.7f));
    }
  return img;
}

Image PaintGround(int theme) {
  const int s = 256;
  Image img(s, s);
  for (int y = 0; y < s; ++y)
    for (int x = 0; x < s; ++x) {
      float n = Fbm(x + 0.5f, y + 0.5f, s, s, 4, 31 + theme);
      float g = Hash01(static_cast<uint32_t>(x), static_cast<uint32_t>(y), 40 + theme);
      Color c;
      switch (theme) {
        case 0: c = Mix(Hex("#5DBB4A"), Hex("#8FD65A"), n); break;                    // meadow
        case 1: {                                                                      // desert
          // Six whole waves fit the height, so the dunes meet across the seam; the noise, which
          // tiles too, bends them by up to 40 pixels.
          float dune = 0.5f + 0.5f * std::sin((y + n * 40) / s * 2 * kPi * 6);
          c = Mix(Hex("#E9C98A"), Hex("#F6DFA8"), dune * 0.6f + n * 0.4f);
          break;
        }
        case 2: c = Mix(Hex("#DCEAF7"), Hex("#FFFFFF"), n); break;                    // snow
        default: c = Mix(Hex("#A9ADB3"), Hex("#C3C7CC"), n);                           // city
      }
      c = Shade(c, 0.96f + g * 0.08f);
      // 64 divides 256, so the joints stay evenly spaced across tiles.
      if (theme == 3 && (x % 64 < 2 || y % 64 < 2)) c = Shade(c, 0.8f);  // paving joints
      img.Set(x, y, c);
    }
  if (theme == 0)  // a few flowers in the grass
    for (int i = 0; i < 24; ++i) {
      // Centres stay 8 pixels inside the edges, more than the 2.5 radius, so no flower is cut at a
      // seam.
      float x = 8 + Hash01(i, 1) * 240, y = 8 + Hash01(i, 2) * 240;
      img.FillCircle(x, y, 2.5f, i % 3 ? Hex("#FFF6A0") : Hex("#FF9FD0"));
    }
  return img;
}

}  // namespace

// Pulled in half a texel on each side, so bilinear filtering at full size doesn't pick up the
// strip below.
UvRect CheckerStrip() { return {{0.5f / 256, 0.5f / 256}, {255.5f / 256, 63.5f / 256}}; }
UvRect CheckerBanner() { return {{0.5f / 256, 64.5f / 256}, {255.5f / 256, 127.5f / 256}}; }
UvRect CheckerPoint(CheckerSwatch s) {
  int i = static_cast<int>(s);
  // Centre of the swatch's cell: Metal (5) gives pixel (96, 224), UV (0.375, 0.875).
  return UvRect::Point({((i % 4) * 64 + 32) / 256.0f, (128 + (i / 4) * 64 + 32) / 256.0f});
}

void BakeTextures(BakeContext& ctx) {
  ctx.BeginFamily("textures");
  ctx.WritePng(kPaletteTexture, PaintPalette());
  ctx.WritePng(kCheckerTexture, PaintChecker());
  ctx.WritePng("Textures/Particle", PaintParticle());
  ctx.WritePng("Textures/Confetti", PaintConfetti());
  ctx.WritePng("Textures/Coin", PaintCoinIcon());
  ctx.WritePng("Textures/Road", PaintRoad());
  ctx.WritePng("Textures/Water", PaintWater());
  // The order must match the theme numbers PaintGround switches on.
  const char* grounds[] = {"Meadow", "Desert", "Snow", "City"};
  for (int i = 0; i < 4; ++i) ctx.WritePng(std::string("Textures/Ground/") + grounds[i], PaintGround(i));
}

}  // namespace hl::baker
