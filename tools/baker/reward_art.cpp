/*
 * Paints the reward pictures from plain shapes and writes them as PNGs. BakeRewardArt calls the
 * painters in turn and pairs their results with output names. A picture is built on a fresh Image
 * from back to front, later shapes covering earlier ones, so the order of calls inside a painter
 * matters. Card and Coin are shared building blocks, and the chest button reuses the closed chest
 * picture.
 */
#include "tools/baker/reward_art.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/baker/image.h"

namespace hl::baker {
namespace {

constexpr float kPi = 3.14159265f;

// Alternates outer and inner radii at equal angles, starting at -90 degrees, which points up
// because y grows downwards. Five points give ten vertices, 36 degrees apart.
std::vector<Vector2> StarPoints(float cx, float cy, float outer, float inner, int points) {
  std::vector<Vector2> p;
  for (int i = 0; i < points * 2; ++i) {
    float a = -kPi / 2 + i * kPi / points, r = i % 2 ? inner : outer;
    p.push_back({cx + std::cos(a) * r, cy + std::sin(a) * r});
  }
  return p;
}

void Coin(Image& img, float cx, float cy, float r) {
  // The dark disc sits 7% of the radius lower, so only a crescent shows beneath the coin as its
  // edge: about 3 pixels at r = 44.
  img.FillCircle(cx, cy + r * 0.07f, r, Hex("#C7860B"));
  img.FillCircle(cx, cy, r, Hex("#F2A91C"));
  img.FillCircle(cx, cy, r * 0.8f, Hex("#FFD23F"));
  img.FillPolygon(StarPoints(cx, cy, r * 0.5f, r * 0.22f, 5), Hex("#FFF1A8"));
}

// Signed distance to the outline: negative inside, zero on the edge, positive outside. qx and qy
// measure how far the point lies beyond the rectangle shrunk by r, which rounds the corners. With
// x0 = 10 and r = 15, halfway down the left side, x = 10 gives 15 - 15 = 0 and x = 6 gives 19 - 15
// = 4.
float RoundedRectSdf(float x, float y, float x0, float y0, float x1, float y1, float r) {
  const float qx = std::max({x0 + r - x, x - (x1 - r), 0.0f}), qy = std::max({y0 + r - y, y - (y1 - r), 0.0f});
  const float outside = std::hypot(qx, qy) - r;
  const float inside = std::min(std::max(x0 + r - x, x - (x1 - r)), std::max(y0 + r - y, y - (y1 - r)));
  return qx > 0 || qy > 0 ? outside : std::min(inside, 0.0f) - r;
}

// A card with a soft drop shadow and a rim; `top`/`bottom` the face gradient.
Image Card(int w, int h, Color top, Color bottom, Color rim) {
  Image img(w, h);
  // The shadow has the rim's size, moved 4 right and 8 down. The picture therefore keeps spare
  // room at its right and bottom, and the card is not centred in it.
  img.FillRoundedRect(6, 10, w - 2, h - 2, 22, WithAlpha(Color::Black(), 0.25f));
  img.FillRoundedRect(2, 2, w - 6, h - 10, 22, rim);
  const float x0 = 10, y0 = 10, x1 = w - 14.0f, y1 = h - 18.0f;
  // The gradient is laid down in strips one pixel high, a single colour to a strip, while the
  // distance function still describes the whole face, so the corners round across strips. At
  // height 240 the rows run from 10 to 221 and the mix from 0 to 211/212.
  for (int y = static_cast<int>(y0); y < static_cast<int>(y1); ++y)
    img.FillSdf({0, y, w, y + 1}, [&](float px, float py) { return RoundedRectSdf(px, py, x0, y0, x1, y1, 15); },
                Mix(top, bottom, (y - y0) / (y1 - y0)));
  return img;
}

// The claim and unclaim cards share one size and differ only in colours, so swapping them shifts
// nothing.
Image PaintClaimCard() { return Card(200, 240, Hex("#FFE9A8"), Hex("#F7B733"), Hex("#FFFFFF")); }
Image PaintUnclaimCard() { return Card(200, 240, Hex("#D9DEE8"), Hex("#9AA4B5"), Hex("#EEF1F6")); }

Image PaintPanel() {
  // A window frame: dark blue with a light rim, stretched by nine-slicing in the screens.
  Image img(128, 128);
  // The corners curve within 30 pixels of the border, so slice margins smaller than that would
  // stretch them.
  img.FillRoundedRect(0, 0, 128, 128, 30, Hex("#FFFFFF"));
  img.FillRoundedRect(6, 6, 122, 122, 25, Hex("#2B3A67"));
  img.FillRoundedRect(10, 10, 118, 60, 20, WithAlpha(Hex("#3E5291"), 0.8f));
  return img;
}

Image PaintCoinPile() {
  Image img(256, 256);
  // An ellipse as a distance: the hypot is 1 on the outline, so multiplying by 22 and subtracting
  // 22 gives zero there. The scale is true pixels along the short axis only.
  img.FillSdf({0, 0, 256, 256}, [](float x, float y) { return std::hypot((x - 128) / 100, (y - 214) / 22) * 22 - 22; },
              WithAlpha(Color::Black(), 0.2f));
  // Centre x, y of the lowest coin, and number of coins.
  const float stacks[][3] = {{70, 196, 5}, {186, 196, 4}, {128, 204, 7}};
  for (auto& s : stacks)
    for (int i = 0; i < static_cast<int>(s[2]); ++i) {
      // Coins are drawn bottom up, 16 pixels apart, so upper ones overlap lower ones. The middle
      // stack ends at 204 - 6 * 16 = 108.
      float y = s[1] - i * 16;
      img.FillSdf({0, 0, 256, 256}, [&](float px, float py) { return std::hypot((px - s[0]) / 46, (py - y) / 16) * 16 - 16; },
                  Hex("#C7860B"));
      // The light face is 5 higher and slightly smaller than the dark ellipse, leaving a 6-pixel
      // dark band at the bottom as the coin's side.
      img.FillSdf({0, 0, 256, 256}, [&](float px, float py) { return std::hypot((px - s[0]) / 46, (py - y + 5) / 15) * 15 - 15; },
                  Hex("#FFD23F"));
    }
  Coin(img, 128, 70, 44);
  return img;
}

Image PaintChest(bool open) {
  Image img(256, 256);
  img.FillSdf({0, 0, 256, 256}, [](float x, float y) { return std::hypot((x - 128) / 110, (y - 228) / 18) * 18 - 18; },
              WithAlpha(Color::Black(), 0.25f));
  img.FillRoundedRect(30, 120, 226, 226, 14, Hex("#7A4A1E"));
  img.FillRoundedRect(38, 128, 218, 218, 10, Hex("#A8662B"));
  img.FillRect({30, 150, 226, 164}, Hex("#F2B33D"));
  // Only the lid differs between the two states; the body, its band and the lock are common. The
  // open lid is drawn before the coins so that they stand in front of it.
  if (open) {
    img.FillPolygon({{34, 120}, {222, 120}, {200, 46}, {56, 46}}, Hex("#5C3614"));
    // Centres run from x = 70 to 186 in steps of 29, with y alternating between 118 and 104.
    for (int i = 0; i < 5; ++i) Coin(img, 70 + i * 29.0f, 118 - (i % 2) * 14.0f, 22);
  } else {
    img.FillRoundedRect(30, 52, 226, 126, 30, Hex("#7A4A1E"));
    img.FillRoundedRect(38, 60, 218, 120, 24, Hex("#B8732F"));
    img.FillRect({30, 108, 226, 122}, Hex("#F2B33D"));
  }
  // The strap and lock come after the branch because they must lie over either lid; when open, the
  // strap also covers most of the middle coin.
  img.FillRect({108, 52, 148, 226}, Hex("#F2B33D"));
  img.FillRoundedRect(112, 128, 144, 170, 6, Hex("#FFE27A"));
  img.FillCircle(128, 144, 6, Hex("#5C3614"));
  img.FillRect({126, 144, 130, 160}, Hex("#5C3614"));
  return img;
}

Image PaintKey() {
  Image img(128, 128);
  const Color gold = Hex("#FFC93C"), dark = Hex("#C7860B");
  img.FillRing(40, 64, 24, 12, dark);
  img.FillRing(40, 62, 24, 12, gold);
  img.Line(62, 62, 112, 62, 12, gold);
  img.FillRect({92, 62, 102, 84}, gold);
  img.FillRect({106, 62, 114, 80}, gold);
  return img;
}

Image PaintCardBack() {
  Image img = Card(200, 260, Hex("#5B8CFF"), Hex("#2F55C8"), Hex("#FFFFFF"));
  img.FillPolygon(StarPoints(96, 118, 56, 24, 5), WithAlpha(Color::White(), 0.85f));
  return img;
}

Image PaintCardFace() { return Card(200, 260, Hex("#FFFFFF"), Hex("#F4EAD0"), Hex("#FFD23F")); }

Image PaintCarIcon() {
  Image img(128, 128);
  img.FillRoundedRect(14, 58, 114, 92, 14, Hex("#E84A5F"));
  // The cabin overlaps the body by 8 pixels in the same red, so the two read as one shape.
  img.FillRoundedRect(34, 34, 94, 66, 14, Hex("#E84A5F"));
  img.FillRoundedRect(42, 40, 86, 60, 8, Hex("#BDE4FF"));
  img.FillCircle(38, 94, 14, Hex("#222831"));
  img.FillCircle(90, 94, 14, Hex("#222831"));
  img.FillCircle(38, 94, 6, Hex("#AAB2BD"));
  img.FillCircle(90, 94, 6, Hex("#AAB2BD"));
  return img;
}

Image PaintRunnerIcon() {
  Image img(128, 128);
  const Color c = Hex("#7C4DFF");
  img.FillCircle(72, 24, 13, c);
  // The torso; both legs start at its lower end (56, 76), so these points must move together.
  img.Line(66, 42, 56, 76, 14, c);
  img.Line(56, 76, 34, 106, 11, c);
  img.Line(56, 76, 82, 100, 11, c);
  img.Line(64, 48, 88, 62, 9, c);
  img.Line(62, 48, 38, 56, 9, c);
  return img;
}

Image PaintTreeIcon() {
  Image img(128, 128);
  img.FillRect({58, 80, 70, 118}, Hex("#7A4A1E"));
  // Drawn after the trunk to hide its top: the crown reaches down to y = 92 while the trunk starts
  // at 80.
  img.FillCircle(64, 58, 34, Hex("#2E9E4F"));
  img.FillCircle(46, 72, 22, Hex("#3DBE61"));
  img.FillCircle(82, 72, 22, Hex("#3DBE61"));
  return img;
}

Image PaintGiftButton() {
  // The start screen's chest button: a small chest on a round badge.
  Image img(160, 160);
  img.FillCircle(80, 84, 74, WithAlpha(Color::Black(), 0.25f));
  img.FillCircle(80, 78, 74, Hex("#FFFFFF"));
  img.FillCircle(80, 78, 66, Hex("#FF8A3D"));
  Image chest = PaintChest(false);
  Image small(160, 160);
  for (int y = 0; y < 160; ++y)
    for (int x = 0; x < 160; ++x) {
      // Maps badge pixels back to chest pixels at 112/256 of full size, with chest point (128,
      // 140) landing on the badge's (80, 80). Columns 24 to 135 hit the chest: x = 24 reads 0, x =
      // 136 would read 256 and is skipped. The nearest pixel is taken without averaging.
      const int sx = 128 + (x - 80) * 256 / 112, sy = 140 + (y - 80) * 256 / 112;
      if (sx >= 0 && sy >= 0 && sx < 256 && sy < 256) small.Set(x, y, chest.Get(sx, sy));
    }
  img.Draw(small, 0, 0);
  return img;
}

// The same badge as PaintGiftButton with a green face; what it carries is a coin, with no dial or
// hands.
Image PaintClockBadge() {
  Image img(160, 160);
  img.FillCircle(80, 84, 74, WithAlpha(Color::Black(), 0.25f));
  img.FillCircle(80, 78, 74, Hex("#FFFFFF"));
  img.FillCircle(80, 78, 66, Hex("#35C46A"));
  Coin(img, 80, 70, 40);
  return img;
}

}  // namespace

// The strings are output names, so renaming one changes what gets written. PaintChest runs twice
// here, once for each lid state.
void BakeRewardArt(BakeContext& ctx) {
  ctx.BeginFamily("reward art");
  ctx.WritePng("RewardClaim", PaintClaimCard());
  ctx.WritePng("RewardUnclaim", PaintUnclaimCard());
  ctx.WritePng("UI/Rewards/Panel", PaintPanel());
  ctx.WritePng("UI/Rewards/CoinPile", PaintCoinPile());
  ctx.WritePng("UI/Rewards/ChestClosed", PaintChest(false));
  ctx.WritePng("UI/Rewards/ChestOpen", PaintChest(true));
  ctx.WritePng("UI/Rewards/Key", PaintKey());
  ctx.WritePng("UI/Rewards/CardBack", PaintCardBack());
  ctx.WritePng("UI/Rewards/CardFace", PaintCardFace());
  ctx.WritePng("UI/Rewards/Car", PaintCarIcon());
  ctx.WritePng("UI/Rewards/Runner", PaintRunnerIcon());
  ctx.WritePng("UI/Rewards/Tree", PaintTreeIcon());
  ctx.WritePng("UI/Rewards/ChestButton", PaintGiftButton());
  ctx.WritePng("UI/Rewards/OnlineButton", PaintClockBadge());
}

}  // namespace hl::baker
