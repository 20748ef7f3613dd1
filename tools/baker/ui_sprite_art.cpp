// Painters of the UI atlas's sprites (see ui_atlas.h). Each draws into an image of its cell's
// size; white shapes are tinted by the screens, coloured ones are drawn as they are.
#include <cmath>

#include "tools/baker/ui_atlas.h"

namespace hl::baker {

namespace {

constexpr float kPi = 3.14159265f;
const Color kWhite = Color::White();

// Clears what `sdf` < 0 covers (anti-aliased), to cut holes into a shape.
void Erase(Image& img, const std::function<float(float, float)>& sdf) {
  for (int y = 0; y < img.Height(); ++y)
    for (int x = 0; x < img.Width(); ++x) {
      float d = sdf(x + 0.5f, y + 0.5f);
      float cover = Math::Clamp01(0.5f - d);
      if (cover <= 0) continue;
      Color c = img.Get(x, y);
      c.a *= 1 - cover;
      img.Set(x, y, c);
    }
}

float CircleSdf(float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) - r; }

// An arc of a thick line (degrees, 0 = right, counter-clockwise on screen means y up).
void Arc(Image& img, float cx, float cy, float r, float from, float to, float width, const Color& c) {
  const int steps = 24;
  for (int i = 0; i < steps; ++i) {
    float a0 = (from + (to - from) * i / steps) * kPi / 180, a1 = (from + (to - from) * (i + 1) / steps) * kPi / 180;
    img.Line(cx + r * std::cos(a0), cy - r * std::sin(a0), cx + r * std::cos(a1), cy - r * std::sin(a1), width, c);
  }
}

void Speaker(Image& img) {
  img.FillRoundedRect(18, 46, 46, 82, 4, kWhite);
  img.FillPolygon({{40, 48}, {72, 22}, {72, 106}, {40, 80}}, kWhite);
}

void Phone(Image& img) {
  img.FillRoundedRect(40, 14, 88, 114, 10, kWhite);
  Erase(img, [](float x, float y) {
    float qx = std::abs(x - 64) - 17, qy = std::abs(y - 62) - 36;
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - 2;
  });
  img.FillCircle(64, 106, 4, kWhite);
}

void Slash(Image& img) {
  // A slash with a clear gap either side so it reads over the icon.
  Erase(img, [](float x, float y) {
    float d = std::abs((x - y)) / std::sqrt(2.0f);
    return d - 12;
  });
  img.Line(20, 20, 108, 108, 10, kWhite);
}

}  // namespace

void PaintWhite(Image& img) { img.Fill(kWhite); }

void PaintButton(Image& img) {
  // A rounded face on a darker lip: tinted, it keeps a pressed-in look at the bottom.
  img.FillRoundedRect(0, 0, 128, 128, 44, Color(0.72f, 0.72f, 0.72f, 1));
  img.FillRoundedRect(0, 0, 128, 118, 44, kWhite);
}

void PaintPanel(Image& img) { img.FillRoundedRect(0, 0, 128, 128, 40, kWhite); }

void PaintPanelShadow(Image& img) {
  // A soft dark halo to put under panels and cards.
  for (int y = 0; y < img.Height(); ++y)
    for (int x = 0; x < img.Width(); ++x) {
      float qx = std::abs(x + 0.5f - 64) - 20, qy = std::abs(y + 0.5f - 64) - 20;
      float d = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - 20;
      float a = Math::Clamp01(1 - d / 24);
      img.Set(x, y, Color(0, 0, 0, a * a * 0.5f));
    }
}

void PaintPill(Image& img) { img.FillRoundedRect(0, 0, static_cast<float>(img.Width()), static_cast<float>(img.Height()), img.Height() * 0.5f, kWhite); }

void PaintCircle(Image& img) { img.FillCircle(img.Width() * 0.5f, img.Height() * 0.5f, img.Width() * 0.5f - 1, kWhite); }

void PaintRing(Image& img) { img.FillRing(128, 128, 110, 26, kWhite); }

void PaintSoundOn(Image& img) {
  Speaker(img);
  Arc(img, 72, 64, 22, -45, 45, 9, kWhite);
  Arc(img, 72, 64, 42, -45, 45, 9, kWhite);
}

void PaintSoundOff(Image& img) {
  Speaker(img);
  img.Line(86, 46, 116, 82, 10, kWhite);
  img.Line(116, 46, 86, 82, 10, kWhite);
}

void PaintVibrationOn(Image& img) {
  Phone(img);
  for (float side : {-1.0f, 1.0f}) {
    float x = 64 + side * 38;
    img.Line(x, 40, x + side * 8, 52, 7, kWhite);
    img.Line(x + side * 8, 52, x, 64, 7, kWhite);
    img.Line(x, 64, x + side * 8, 76, 7, kWhite);
    img.Line(x + side * 8, 76, x, 88, 7, kWhite);
  }
}

void PaintVibrationOff(Image& img) {
  Phone(img);
  Slash(img);
}

void PaintCustomize(Image& img) {
  // A painter's palette with its thumb hole and colour wells.
  img.FillCircle(64, 64, 52, kWhite);
  Erase(img, [](float x, float y) { return CircleSdf(x, y, 88, 88, 12); });
  Erase(img, [](float x, float y) { return CircleSdf(x, y, 112, 100, 22); });
  for (auto [x, y] : {std::pair{40.0f, 44.0f}, {64.0f, 32.0f}, {88.0f, 44.0f}, {40.0f, 72.0f}})
    Erase(img, [x = x, y = y](float px, float py) { return CircleSdf(px, py, x, y, 8); });
}

void PaintDailyReward(Image& img) {
  // A gift box with its ribbon and bow.
  img.FillRoundedRect(18, 52, 110, 72, 4, kWhite);
  img.FillRoundedRect(26, 76, 102, 114, 4, kWhite);
  Erase(img, [](float x, float y) { return std::abs(x - 64) - 5 + (y < 48 ? 100.0f : 0.0f); });
  img.FillRing(50, 40, 12, 7, kWhite);
  img.FillRing(78, 40, 12, 7, kWhite);
}

void PaintCoin(Image& img) {
  img.FillCircle(64, 64, 60, Hex("#D98E04"));
  img.FillCircle(64, 62, 54, Hex("#FFC928"));
  img.FillRing(64, 62, 40, 6, Hex("#F0A800"));
  img.FillPolygon({{64, 34}, {72, 54}, {92, 56}, {76, 70}, {82, 90}, {64, 78}, {46, 90}, {52, 70}, {36, 56}, {56, 54}},
                  Hex("#FFF1B0"));
}

void PaintChest(Image& img) {
  const Color wood = Hex("#9A5B2E"), dark = Hex("#6B3A1A"), gold = Hex("#FFC928");
  img.FillRoundedRect(10, 26, 118, 62, 16, wood);      // lid
  img.FillRoundedRect(10, 58, 118, 116, 6, wood);      // body
  img.FillRect({10, 58, 118, 64}, dark);               // seam
  for (float x : {26.0f, 102.0f}) img.FillRect({static_cast<int>(x) - 6, 26, static_cast<int>(x) + 6, 116}, gold);
  img.FillRoundedRect(52, 50, 76, 80, 4, gold);        // lock plate
  img.FillCircle(64, 62, 4, dark);
  img.FillRect({62, 62, 66, 72}, dark);
}

void PaintKey(Image& img) {
  const Color gold = Hex("#FFC928"), dark = Hex("#D98E04");
  img.FillRing(40, 64, 20, 14, gold);
  img.Line(58, 64, 116, 64, 14, gold);
  img.FillRect({92, 64, 102, 86}, gold);
  img.FillRect({106, 64, 116, 80}, gold);
  img.FillRing(40, 64, 20, 3, dark);
}

void PaintClose(Image& img) {
  img.Line(30, 30, 98, 98, 16, kWhite);
  img.Line(98, 30, 30, 98, 16, kWhite);
}

void PaintPlay(Image& img) { img.FillPolygon({{38, 22}, {110, 64}, {38, 106}}, kWhite); }

void PaintVideo(Image& img) {
  // A film camera: the rewarded-ad mark.
  img.FillRoundedRect(10, 34, 90, 94, 12, kWhite);
  img.FillPolygon({{94, 56}, {120, 38}, {120, 90}, {94, 72}}, kWhite);
  // A play triangle cut into the body.
  Image cut(img.Width(), img.Height());
  cut.FillPolygon({{38, 46}, {68, 64}, {38, 82}}, kWhite);
  for (int y = 0; y < img.Height(); ++y)
    for (int x = 0; x < img.Width(); ++x) {
      Color c = img.Get(x, y);
      c.a *= 1 - cut.Get(x, y).a;
      img.Set(x, y, c);
    }
}

void PaintCheck(Image& img) {
  img.Line(22, 66, 52, 96, 16, kWhite);
  img.Line(52, 96, 108, 34, 16, kWhite);
}

void PaintStar(Image& img) {
  std::vector<Vector2> p;
  for (int i = 0; i < 10; ++i) {
    float a = -kPi / 2 + i * kPi / 5, r = i % 2 ? 26.0f : 60.0f;
    p.push_back({64 + r * std::cos(a), 66 + r * std::sin(a)});
  }
  img.FillPolygon(p, kWhite);
}

void PaintLock(Image& img) {
  img.FillRing(64, 50, 24, 12, kWhite);
  img.FillRoundedRect(28, 56, 100, 116, 10, kWhite);
  Erase(img, [](float x, float y) { return CircleSdf(x, y, 64, 80, 8); });
  Erase(img, [](float x, float y) { return std::max(std::abs(x - 64) - 4, std::abs(y - 92) - 10); });
}

void PaintArrow(Image& img) {
  img.Line(46, 24, 88, 64, 18, kWhite);
  img.Line(88, 64, 46, 104, 18, kWhite);
}

}  // namespace hl::baker
