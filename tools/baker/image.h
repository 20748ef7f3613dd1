#pragma once
// An RGBA8 picture with the few drawing operations the baker's art needs. Shapes are drawn from
// signed distance functions, so every edge is anti-aliased the same way. Row 0 is the top row.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/math.h"

namespace hl::baker {

struct PixelRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // [x0, x1) × [y0, y1)
  int Width() const { return x1 - x0; }
  int Height() const { return y1 - y0; }
  float CenterX() const { return (x0 + x1) * 0.5f; }
  float CenterY() const { return (y0 + y1) * 0.5f; }
};

class Image {
 public:
  Image(int width, int height, Color fill = Color::Clear());

  int Width() const { return width_; }
  int Height() const { return height_; }
  const std::vector<uint8_t>& Rgba() const { return rgba_; }

  Color Get(int x, int y) const;
  void Set(int x, int y, const Color& c);
  // Alpha-blends `c` over the pixel with extra coverage in 0..1.
  void Blend(int x, int y, const Color& c, float coverage = 1.0f);

  void Fill(const Color& c);
  void FillRect(const PixelRect& r, const Color& c);
  // Top colour to bottom colour.
  void FillGradient(const PixelRect& r, const Color& top, const Color& bottom);
  // Draws the area where sdf(x, y) < 0 (pixel centres at +0.5), inside `bounds` only.
  void FillSdf(const PixelRect& bounds, const std::function<float(float, float)>& sdf,
               const Color& c);
  void FillCircle(float cx, float cy, float radius, const Color& c);
  void FillRing(float cx, float cy, float radius, float thickness, const Color& c);
  void FillRoundedRect(float x0, float y0, float x1, float y1, float radius, const Color& c);
  // A thick line with round ends.
  void Line(float ax, float ay, float bx, float by, float width, const Color& c);
  // A convex or concave polygon (even-odd), points in pixels.
  void FillPolygon(const std::vector<Vector2>& points, const Color& c);
  // Block capitals and digits of a 5×7 pixel font, each font pixel `scale` pixels wide,
  // centred on (cx, cy).
  void Text(const char* text, float cx, float cy, float scale, const Color& c);

  // Copies `src` with its top-left corner at (x, y), blending by its alpha.
  void Draw(const Image& src, int x, int y);

  // The top `rows` rows, exactly.
  Image Top(int rows) const;
  // Half as wide and high, each pixel the mean of the 2×2 it stands for (odd edges dropped).
  Image HalfSize() const;

 private:
  int width_, height_;
  std::vector<uint8_t> rgba_;
};

// Colour helpers: hue in degrees, saturation and value in 0..1.
Color Hsv(float hueDegrees, float saturation, float value, float alpha = 1.0f);
Color Hex(const char* html);
Color Shade(const Color& c, float factor);          // factor < 1 darkens, > 1 lightens
Color Mix(const Color& a, const Color& b, float t);
Color WithAlpha(const Color& c, float alpha);

// Deterministic value noise in 0..1, tiling with the given period (in lattice cells).
float ValueNoise(float x, float y, int periodX, int periodY, uint32_t seed);
// Integer hash to 0..1.
float Hash01(uint32_t a, uint32_t b = 0, uint32_t c = 0);

}  // namespace hl::baker
