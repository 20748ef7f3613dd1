/*
 * A small software canvas of 8-bit RGBA pixels, with colour and noise helpers. Rows run from the
 * top down and alpha is not premultiplied. Circles, lines, panels, polygons and text all reduce to
 * a signed distance in pixels, which one routine turns into edge coverage and blends onto what is
 * already there, so later shapes cover earlier ones. Plain rectangles and gradients overwrite
 * their pixels instead, alpha included.
 */
#include "tools/baker/image.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace hl::baker {

namespace {
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(Math::Clamp01(v) * 255.0f)); }

// 5×7 glyphs, one string of 7 rows of 5 columns each ('#' set).
struct Glyph {
  char c;
  // 35 characters, top row first: row 2, column 3 is character 13.
  const char* rows;
};
constexpr Glyph kFont[] = {
    {'0', ".###.#...##..###.#.###..##...#.###."}, {'1', "..#...##....#....#....#....#...###."},
    {'2', ".###.#...#....#...#...#...#...#####"}, {'3', "####.....#....#.###.....#....#####."},
    {'4', "...#...##..#.#.#..#.#####...#....#."}, {'5', "######....####.....#....##...#.###."},
    {'6', "..##..#...#....####.#...##...#.###."}, {'7', "#####....#...#...#...#....#....#..."},
    {'8', ".###.#...##...#.###.#...##...#.###."}, {'9', ".###.#...##...#.####....#...#..##.."},
    {'A', ".###.#...##...#######...##...##...#"}, {'B', "####.#...##...#####.#...##...#####."},
    {'C', ".###.#...##....#....#....#...#.###."}, {'E', "######....#....####.#....#....#####"},
    {'F', "######....#....####.#....#....#...."},
    {'G', ".###.#...##....#.####...##...#.####"}, {'H', "#...##...##...#######...##...##...#"},
    {'I', ".###...#....#....#....#....#...###."}, {'K', "#...##..#.#.#..##...#.#..#..#.#...#"},
    {'L', "#....#....#....#....#....#....#####"}, {'N', "#...###..##.#.##..###...##...##...#"},
    {'O', ".###.#...##...##...##...##...#.###."}, {'P', "####.#...##...#####.#....#....#...."},
    {'R', "####.#...##...#####.#.#..#..#.#...#"}, {'S', ".#####....#.....###.....#....#####."},
    {'T', "#####..#....#....#....#....#....#.."}, {'U', "#...##...##...##...##...##...#.###."},
    {'X', "#...##...#.#.#...#...#.#.#...##...#"}, {'!', "..#....#....#....#....#.........#.."},
};
// Returns null for a character the font lacks, such as 'D' or a lower-case letter.
const char* FindGlyph(char c) {
  for (const Glyph& g : kFont)
    if (g.c == c) return g.rows;
  return nullptr;
}
}  // namespace

Image::Image(int width, int height, Color fill)
    : width_(width), height_(height), rgba_(static_cast<size_t>(width) * height * 4) {
  Fill(fill);
}

// Rows lie one after another from the top, so the upper part is a single run of bytes. rows is
// clamped to the image's height.
Image Image::Top(int rows) const {
  Image top(width_, std::clamp(rows, 0, height_));
  std::copy(rgba_.begin(), rgba_.begin() + static_cast<long>(top.rgba_.size()), top.rgba_.begin());
  return top;
}

// Averages blocks of 2 by 2 pixels, channel by channel. An odd last row or column is dropped: a
// width of 5 becomes 2.
Image Image::HalfSize() const {
  Image half(width_ / 2, height_ / 2);
  for (int y = 0; y < half.height_; ++y)
    for (int x = 0; x < half.width_; ++x)
      for (int c = 0; c < 4; ++c) {
        auto at = [&](int sx, int sy) { return rgba_[(static_cast<size_t>(sy) * width_ + sx) * 4 + c]; };
        const int sum = at(2 * x, 2 * y) + at(2 * x + 1, 2 * y) + at(2 * x, 2 * y + 1) + at(2 * x + 1, 2 * y + 1);
        // Adding 2 rounds to nearest: 0, 0, 255 and 255 sum to 510 and give 128.
        half.rgba_[(static_cast<size_t>(y) * half.width_ + x) * 4 + c] = static_cast<uint8_t>((sum + 2) / 4);
      }
  return half;
}

// Does not check its range, so x and y must lie inside the image; Blend tests them before it calls
// this.
Color Image::Get(int x, int y) const {
  const uint8_t* p = &rgba_[(static_cast<size_t>(y) * width_ + x) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Image::Set(int x, int y, const Color& c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  uint8_t* p = &rgba_[(static_cast<size_t>(y) * width_ + x) * 4];
  p[0] = ToByte(c.r);
  p[1] = ToByte(c.g);
  p[2] = ToByte(c.b);
  p[3] = ToByte(c.a);
}

// Lays c over the pixel, with its alpha scaled by coverage. The result is divided by the combined
// alpha because colours are not premultiplied: half-opaque white over a fully transparent pixel
// stays white at alpha 0.5 instead of turning grey.
void Image::Blend(int x, int y, const Color& c, float coverage) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  float a = Math::Clamp01(c.a * coverage);
  // Also keeps the division below valid, since outA is at least a.
  if (a <= 0) return;
  if (a >= 1) return Set(x, y, c);
  Color d = Get(x, y);
  float outA = a + d.a * (1 - a);
  auto ch = [&](float s, float dst) { return (s * a + dst * d.a * (1 - a)) / outA; };
  Set(x, y, {ch(c.r, d.r), ch(c.g, d.g), ch(c.b, d.b), outA});
}

void Image::Fill(const Color& c) { FillRect({0, 0, width_, height_}, c); }

void Image::FillRect(const PixelRect& r, const Color& c) {
  for (int y = std::max(r.y0, 0); y < std::min(r.y1, height_); ++y)
    for (int x = std::max(r.x0, 0); x < std::min(r.x1, width_); ++x) Set(x, y, c);
}

void Image::FillGradient(const PixelRect& r, const Color& top, const Color& bottom) {
  for (int y = std::max(r.y0, 0); y < std::min(r.y1, height_); ++y) {
    // Dividing by the height less one makes the first row exactly top and the last exactly bottom.
    // A single row takes top. Rows cut off by the image edge still count, so clipping does not
    // shift the colours.
    float t = r.Height() > 1 ? float(y - r.y0) / float(r.Height() - 1) : 0.0f;
    Color c = Mix(top, bottom, t);
    for (int x = std::max(r.x0, 0); x < std::min(r.x1, width_); ++x) Set(x, y, c);
  }
}

// sdf gives the distance to the outline in pixels, negative inside. A function in other units
// would make the edge too soft or too hard, and b must enclose the soft edge too.
void Image::FillSdf(const PixelRect& b, const std::function<float(float, float)>& sdf,
                    const Color& c) {
  for (int y = std::max(b.y0, 0); y < std::min(b.y1, height_); ++y)
    for (int x = std::max(b.x0, 0); x < std::min(b.x1, width_); ++x) {
      float d = sdf(x + 0.5f, y + 0.5f);
      // A pixel centre on the outline gets 0.5, one half a pixel inside gets 1 and one half a
      // pixel outside gets 0, so the edge blends over one pixel.
      float coverage = Math::Clamp01(0.5f - d);
      if (coverage > 0) Blend(x, y, c, coverage);
    }
}

// Leaves room for the soft edge. The right and bottom are exclusive, hence 2 there: a shape from
// 10.3 to 20.3 gives 9 to 23, with 22 as the last column.
static PixelRect Around(float x0, float y0, float x1, float y1) {
  return {int(std::floor(x0)) - 1, int(std::floor(y0)) - 1, int(std::ceil(x1)) + 2,
          int(std::ceil(y1)) + 2};
}

void Image::FillCircle(float cx, float cy, float r, const Color& c) {
  FillSdf(Around(cx - r, cy - r, cx + r, cy + r),
          [=](float x, float y) { return std::hypot(x - cx, y - cy) - r; }, c);
}

// r is the middle of the band and t its full thickness: r 22 with t 9 covers 17.5 to 26.5.
void Image::FillRing(float cx, float cy, float r, float t, const Color& c) {
  FillSdf(Around(cx - r - t, cy - r - t, cx + r + t, cy + r + t),
          [=](float x, float y) { return std::abs(std::hypot(x - cx, y - cy) - r) - t * 0.5f; }, c);
}

void Image::FillRoundedRect(float x0, float y0, float x1, float y1, float rad, const Color& c) {
  float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f;
  // Half the size of the inner box that the corners are rounded around: a width of 100 with radius
  // 32 gives 18. The radius should not exceed half the shorter side, or this goes negative.
  float hx = (x1 - x0) * 0.5f - rad, hy = (y1 - y0) * 0.5f - rad;
  FillSdf(Around(x0, y0, x1, y1),
          [=](float x, float y) {
            float qx = std::abs(x - cx) - hx, qy = std::abs(y - cy) - hy;
            float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
            return outside + std::min(std::max(qx, qy), 0.0f) - rad;
          },
          c);
}

void Image::Line(float ax, float ay, float bx, float by, float w, const Color& c) {
  float r = w * 0.5f;
  FillSdf(Around(std::min(ax, bx) - r, std::min(ay, by) - r, std::max(ax, bx) + r,
                 std::max(ay, by) + r),
          [=](float x, float y) {
            float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
            float len2 = dx * dx + dy * dy;
            // Position of the nearest point along the segment, held between 0 and 1, which gives
            // the ends round caps. A segment of no length becomes a dot.
            float h = len2 > 0 ? Math::Clamp01((px * dx + py * dy) / len2) : 0.0f;
            return std::hypot(px - dx * h, py - dy * h) - r;
          },
          c);
}

void Image::FillPolygon(const std::vector<Vector2>& pts, const Color& c) {
  if (pts.size() < 3) return;
  float x0 = pts[0].x, y0 = pts[0].y, x1 = x0, y1 = y0;
  for (auto& p : pts) {
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  FillSdf(Around(x0, y0, x1, y1),
          [&](float x, float y) {
            // Distance to the outline, negative inside (even-odd).
            float best = 1e9f;
            bool inside = false;
            // j trails i by one, so the first edge is the one that closes the outline from the
            // last point to the first.
            for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
              Vector2 a = pts[j], b = pts[i], p{x, y};
              Vector2 e = b - a, w = p - a;
              // The small minimum avoids dividing by zero when two neighbouring points coincide.
              float h = Math::Clamp01(glm::dot(w, e) / std::max(glm::dot(e, e), 1e-9f));
              best = std::min(best, glm::length(w - e * h));
              // Each edge crossed to the right of the point flips inside, so the direction of the
              // points does not matter. A level edge fails the first test and never reaches the
              // division.
              if ((a.y > y) != (b.y > y) && x < a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y))
                inside = !inside;
            }
            return inside ? -best : best;
          },
          c);
}

void Image::Text(const char* text, float cx, float cy, float scale, const Color& c) {
  int n = static_cast<int>(std::strlen(text));
  // Each character takes six columns, five for the glyph and one for the gap, which the last one
  // lacks: 3 characters at scale 2 are 17 * 2 = 34 wide.
  float width = (n * 6 - 1) * scale, height = 7 * scale;
  float left = cx - width * 0.5f, top = cy - height * 0.5f;
  for (int i = 0; i < n; ++i) {
    const char* g = FindGlyph(text[i]);
    // An unknown character, a space included, still takes up its six columns.
    if (!g) continue;
    for (int row = 0; row < 7; ++row)
      for (int col = 0; col < 5; ++col)
        if (g[row * 5 + col] == '#') {
          float x = left + (i * 6 + col) * scale, y = top + row * scale;
          FillRoundedRect(x, y, x + scale, y + scale, scale * 0.2f, c);
        }
  }
}

// Blends rather than copies, so transparent parts of src leave this image as it was; whatever
// falls outside is clipped.
void Image::Draw(const Image& src, int x, int y) {
  for (int sy = 0; sy < src.Height(); ++sy)
    for (int sx = 0; sx < src.Width(); ++sx) Blend(x + sx, y + sy, src.Get(sx, sy));
}

// h is in degrees and wraps around; its sector of 60 degrees decides which channel is highest. For
// 120 the sector is 2 and f is 0, so t equals p and the result is pure green at full saturation.
Color Hsv(float h, float s, float v, float a) {
  h = Math::Repeat360(h) / 60.0f;
  int i = static_cast<int>(h) % 6;
  float f = h - std::floor(h);
  float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  switch (i) {
    case 0: return {v, t, p, a};
    case 1: return {q, v, p, a};
    case 2: return {p, v, t, a};
    case 3: return {p, q, v, a};
    case 4: return {t, p, v, a};
    default: return {v, p, q, a};
  }
}

// Text that cannot be parsed gives opaque magenta, which stands out in the baked picture.
Color Hex(const char* html) { return Color::ParseHtml(html).value_or(Color{1, 0, 1, 1}); }

// Up to 1 it darkens by multiplying; above 1 it moves towards white by the excess, so 1.25 goes a
// quarter of the way and 2 reaches it. Alpha is kept.
Color Shade(const Color& c, float f) {
  if (f <= 1) return {c.r * f, c.g * f, c.b * f, c.a};
  float t = Math::Clamp01(f - 1);
  return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a};
}

Color Mix(const Color& a, const Color& b, float t) { return Color::Lerp(a, b, t); }
Color WithAlpha(const Color& c, float alpha) { return {c.r, c.g, c.b, alpha}; }

// The same inputs give the same value on each bake. The low 24 bits, which a float holds exactly,
// are divided by 2^24, so the result can be 0 but never 1.
float Hash01(uint32_t a, uint32_t b, uint32_t c) {
  uint32_t h = a * 0x8da6b343u ^ b * 0xd8163841u ^ c * 0xcb1ab31fu;
  h ^= h >> 16;
  h *= 0x7feb352du;
  h ^= h >> 15;
  h *= 0x846ca68bu;
  h ^= h >> 16;
  return (h & 0xffffff) / float(0x1000000);
}

// Blends hashed values at the four surrounding grid corners. The grid wraps after px and py cells,
// so the noise tiles without a seam; both must be positive.
float ValueNoise(float x, float y, int px, int py, uint32_t seed) {
  int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y));
  float fx = x - xi, fy = y - yi;
  auto corner = [&](int cx, int cy) {
    // The remainder of a negative number is negative in C++, so px is added and the modulo taken
    // again: with px 8, -1 becomes 7.
    cx = ((cx % px) + px) % px;
    cy = ((cy % py) + py) % py;
    return Hash01(static_cast<uint32_t>(cx), static_cast<uint32_t>(cy), seed);
  };
  // This curve is flat at 0 and 1, so no creases show where cells meet.
  float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  float a = Math::Lerp(corner(xi, yi), corner(xi + 1, yi), sx);
  float b = Math::Lerp(corner(xi, yi + 1), corner(xi + 1, yi + 1), sx);
  return Math::Lerp(a, b, sy);
}

}  // namespace hl::baker
