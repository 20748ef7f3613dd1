/*
 * Paints each skin's texture from its theme and writes it as a PNG, along with a JSON list of the
 * theme colours. PaintSkin picks the car or human painter by id; each fills the whole picture with
 * the main colour and then paints its parts into the rectangles that the skin atlas gives. Later
 * shapes cover earlier ones, so the order of calls matters within a cell and sometimes between
 * neighbours. BakeSkinTextures halves each picture, saves it and reads its centre pixel, which
 * must stay plain body or shirt colour.
 */
#include "tools/baker/skin_textures.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

namespace hl::baker {

namespace {

const Color kGlassTop = Hex("#A8E3FF");
const Color kGlassBottom = Hex("#3C7FC0");
const Color kTyre = Hex("#26272D");
const Color kDark = Hex("#2B2E35");

// The highlights are placed by fractions of the rectangle, so they suit both the 128 by 128
// windshield and the smaller 108 by 98 side pane.
void Glass(Image& img, const PixelRect& r) {
  img.FillGradient(r, kGlassTop, kGlassBottom);
  // A soft diagonal highlight.
  float w = r.Width(), h = r.Height();
  img.Line(r.x0 + w * 0.15f, r.y1 - h * 0.1f, r.x0 + w * 0.55f, r.y0 + h * 0.1f, w * 0.12f,
           WithAlpha(Color::White(), 0.35f));
  img.Line(r.x0 + w * 0.45f, r.y1 - h * 0.1f, r.x0 + w * 0.7f, r.y0 + h * 0.3f, w * 0.05f,
           WithAlpha(Color::White(), 0.25f));
}

// Three layers from the outside in: a darker rim 4 pixels wide, the lamp colour, and a brighter
// spot of radius 64 * 0.22, about 14.
void Light(Image& img, const PixelRect& r, const Color& c) {
  img.FillRect(r, Shade(c, 0.75f));
  img.FillRoundedRect(r.x0 + 4, r.y0 + 4, r.x1 - 4, r.y1 - 4, 10, c);
  img.FillCircle(r.CenterX(), r.CenterY(), r.Height() * 0.22f, Shade(c, 1.6f));
}

// Kinds with lettering of their own have a case; the others fall to the default and show their
// skin number. Each branch first covers the whole cell, so nothing of the base fill shows through.
void PaintEmblem(Image& img, const PixelRect& r, const SkinTheme& t) {
  float cx = r.CenterX(), cy = r.CenterY();
  switch (t.car) {
    case CarKind::Taxi:
      // Sixteen columns of 16 pixels and two rows of 32 fill the 256 by 64 cell exactly. A plain
      // panel then covers the middle so that the word stays readable.
      for (int i = 0; i < 16; ++i)
        for (int j = 0; j < 2; ++j)
          img.FillRect({r.x0 + i * 16, r.y0 + j * 32, r.x0 + i * 16 + 16, r.y0 + j * 32 + 32},
                       (i + j) % 2 ? kDark : t.main);
      img.FillRoundedRect(cx - 70, cy - 22, cx + 70, cy + 22, 8, t.main);
      img.Text("TAXI", cx, cy, 5, kDark);
      break;
    case CarKind::Police:
      img.FillRect({r.x0, r.y0, int(cx), r.y1}, Hex("#E53935"));
      img.FillRect({int(cx), r.y0, r.x1, r.y1}, Hex("#2979FF"));
      img.FillRoundedRect(cx - 90, cy - 20, cx + 90, cy + 20, 8, Color::White());
      img.Text("POLICE", cx, cy, 4, t.main);
      break;
    case CarKind::FireTruck:
      img.FillRect(r, t.accent);
      img.Text("FIRE", cx, cy, 5, t.main);
      break;
    case CarKind::Bus:
      img.FillRect(r, t.main);
      img.FillRect({r.x0, r.y0 + 24, r.x1, r.y0 + 40}, t.accent);
      img.Text("BUS", cx, cy - 14, 3, t.accent);
      break;
    case CarKind::IceCreamVan:
      img.FillRect(r, Color::White());
      for (int i = 0; i < 8; ++i)
        img.FillCircle(r.x0 + 16 + i * 32, r.y1 - 2, 18, i % 2 ? t.accent : t.main);
      img.Text("ICE", cx, cy - 10, 4, t.accent);
      break;
    default: {
      // A race roundel with the skin number.
      img.FillRect(r, t.main);
      img.FillRect({r.x0, r.y0 + 6, r.x1, r.y0 + 14}, t.accent);
      img.FillRect({r.x0, r.y1 - 14, r.x1, r.y1 - 6}, t.accent);
      img.FillCircle(cx, cy, 24, Color::White());
      img.FillRing(cx, cy, 24, 4, t.accent);
      char number[8];
      std::snprintf(number, sizeof number, "%d", t.id);
      img.Text(number, cx, cy, 4, kDark);
    }
  }
}

void PaintCar(Image& img, const SkinTheme& t) {
  const Color body = t.main, accent = t.accent;
  img.Fill(body);
  img.FillRect(CarRect(CarPart::Body), body);

  PixelRect r = CarRect(CarPart::SideStripe);
  img.FillRect(r, body);
  img.FillRect({r.x0, r.y0 + 34, r.x1, r.y0 + 46}, accent);
  img.FillRect({r.x0, r.y0 + 49, r.x1, r.y0 + 52}, accent);

  r = CarRect(CarPart::HoodStripes);
  img.FillRect(r, body);
  // The stripes are mirrored about the middle of the 128 pixel cell: 44 to 58 and 70 to 84, each 6
  // away from 64.
  img.FillRect({r.x0 + 44, r.y0, r.x0 + 58, r.y1}, accent);
  img.FillRect({r.x0 + 70, r.y0, r.x0 + 84, r.y1}, accent);

  img.FillRect(CarRect(CarPart::Accent), accent);
  img.FillRect(CarRect(CarPart::BodyShade), Shade(body, 0.72f));
  img.FillGradient(CarRect(CarPart::Chrome), Hex("#F2F4F7"), Hex("#A7AFBA"));

  r = CarRect(CarPart::Grille);
  img.FillRect(r, kDark);
  // Five bars, at 8, 20, 32, 44 and 56 from the top; the last ends at 61, inside the 64 pixel
  // cell.
  for (int y = r.y0 + 8; y < r.y1 - 4; y += 12) img.FillRect({r.x0 + 6, y, r.x1 - 6, y + 5}, Hex("#4A4F58"));

  r = CarRect(CarPart::Tread);
  img.FillRect(r, kTyre);
  for (int x = r.x0 + 4; x < r.x1; x += 16) img.FillRect({x, r.y0 + 6, x + 6, r.y1 - 6}, Hex("#3A3B42"));

  Glass(img, CarRect(CarPart::Windshield));

  r = CarRect(CarPart::SideWindow);
  img.FillRect(r, body);
  PixelRect pane{r.x0 + 10, r.y0 + 12, r.x1 - 10, r.y1 - 18};
  // Glass goes first and the pillar over it, which splits one pane into two windows with a
  // continuous highlight.
  Glass(img, pane);
  img.FillRect({int(r.CenterX()) - 5, r.y0, int(r.CenterX()) + 5, r.y1}, body);  // pillar
  img.FillRect({r.x0, r.y1 - 18, r.x1, r.y1}, body);

  r = CarRect(CarPart::WheelFace);
  float cx = r.CenterX(), cy = r.CenterY(), rad = r.Width() * 0.5f;
  img.FillRect(r, kTyre);
  img.FillCircle(cx, cy, rad * 0.62f, Hex("#C9CED6"));
  img.FillCircle(cx, cy, rad * 0.5f, Hex("#E8EBEF"));
  // A white accent would vanish against the pale disc beneath, so the hub turns grey for such
  // skins.
  img.FillCircle(cx, cy, rad * 0.2f, accent == Color::White() ? Hex("#9AA3AE") : accent);
  for (int i = 0; i < 5; ++i) {
    // Five bolts, 72 degrees apart, at about 21 pixels from the centre: clear of the hub, which
    // ends near 13, and within the disc, which ends at 32.
    float a = i * 2 * 3.14159265f / 5;
    img.FillCircle(cx + std::cos(a) * rad * 0.33f, cy + std::sin(a) * rad * 0.33f, 4, Hex("#8A929C"));
  }

  img.FillRect(CarRect(CarPart::Under), Hex("#24262B"));
  Light(img, CarRect(CarPart::HeadLight), Hex("#FFF3C4"));
  Light(img, CarRect(CarPart::TailLight), Hex("#E0202A"));
  Light(img, CarRect(CarPart::Indicator), Hex("#FF9A1A"));

  r = CarRect(CarPart::Plate);
  img.FillRect(r, Shade(body, 0.72f));
  img.FillRoundedRect(r.x0 + 8, r.y0 + 12, r.x1 - 8, r.y1 - 12, 6, Color::White());
  char plate[8];
  std::snprintf(plate, sizeof plate, "HL%02d", t.id);
  img.Text(plate, r.CenterX(), r.CenterY(), 3, kDark);

  // The emblem has to come before the white cell to its right. The ice cream van's last circle
  // reaches 240 + 18 = 258, two pixels past the emblem's edge at 256, and the white fill covers
  // that spill.
  PaintEmblem(img, CarRect(CarPart::Emblem), t);
  img.FillRect(CarRect(CarPart::White), Color::White());
  img.FillRect(CarRect(CarPart::Black), Hex("#1C1D22"));
}

// The head cell wraps around the head (s = angle / 360, the face at s = 0.25; t from the crown
// down to the chin), so the face is drawn around that column and the hair covers the top and back.
void PaintHead(Image& img, const PixelRect& r, const SkinTheme& t) {
  float w = r.Width(), h = r.Height();
  auto X = [&](float s) { return r.x0 + s * w; };
  auto Y = [&](float v) { return r.y0 + v * h; };
  img.FillRect(r, t.skin);
  Color hair = t.hair;
  // Helmet skins get no hair on this cell, though the brows below still take their shade from the
  // hair colour.
  bool bald = t.hairStyle == HairStyle::Helmet;
  if (!bald) {
    img.FillRect({r.x0, r.y0, r.x1, int(Y(0.3f))}, hair);
    // Hair reaches lower at the back (s from 0.5 to 1).
    img.FillRoundedRect(X(0.45f), Y(0.0f), X(1.05f), Y(0.62f), 14, hair);
    // s = 0 and s = 1 are the same line on the head, so this strip carries the back hair on across
    // the seam.
    img.FillRoundedRect(X(-0.05f), Y(0.0f), X(0.05f), Y(0.62f), 6, hair);
    // A fringe over the forehead.
    img.FillCircle(X(0.2f), Y(0.3f), w * 0.06f, hair);
    img.FillCircle(X(0.3f), Y(0.29f), w * 0.05f, hair);
  }
  float ex = w * 0.045f, ey = Y(0.5f);
  // The eyes sit evenly either side of the face's middle at s = 0.25, at 25.6 and 38.4 pixels.
  // White, pupil and glint are painted in that order, each over the last.
  for (float s : {0.2f, 0.3f}) {
    img.FillCircle(X(s), ey, ex * 1.1f, Color::White());
    img.FillCircle(X(s), ey + 1, ex * 0.7f, Hex("#26212B"));
    img.FillCircle(X(s) + 1.5f, ey - 1.5f, ex * 0.25f, Color::White());
    img.Line(X(s) - ex, ey - ex * 2.0f, X(s) + ex, ey - ex * 2.3f, 2.5f, Shade(hair, 0.8f));
  }
  img.FillCircle(X(0.16f), Y(0.63f), w * 0.035f, WithAlpha(Hex("#FF7A8A"), 0.45f));
  img.FillCircle(X(0.34f), Y(0.63f), w * 0.035f, WithAlpha(Hex("#FF7A8A"), 0.45f));
  // A smile.
  img.FillSdf({int(X(0.18f)), int(Y(0.6f)), int(X(0.32f)), int(Y(0.8f))},
              [&](float x, float y) {
                float d = std::hypot(x - X(0.25f), y - Y(0.62f)) - w * 0.06f;
                return std::max(std::abs(d) - 1.4f, Y(0.66f) - y);
              },
              Hex("#8C2F39"));
}

void PaintHuman(Image& img, const SkinTheme& t) {
  const Color shirt = t.main, trousers = t.accent;
  img.Fill(shirt);
  img.FillRect(HumanRect(HumanPart::Shirt), shirt);

  PixelRect r = HumanRect(HumanPart::ShirtStripe);
  img.FillRect(r, shirt);
  img.FillRect({r.x0, r.y0 + 26, r.x1, r.y0 + 38}, Color::White());

  r = HumanRect(HumanPart::ShirtFront);
  img.FillRect(r, shirt);
  img.FillRoundedRect(r.x0 + 30, r.y0 + 10, r.x1 - 30, r.y1 - 10, 6, Color::White());
  // Filled here for the shirt front and used again for the bib further down, so this must stay
  // ahead of both.
  char number[8];
  std::snprintf(number, sizeof number, "%d", t.id);
  img.Text(number, r.CenterX(), r.CenterY(), 4, Hex("#263238"));

  img.FillRect(HumanRect(HumanPart::Trousers), trousers);
  img.FillRect(HumanRect(HumanPart::Sleeve), Shade(shirt, 0.85f));
  img.FillRect(HumanRect(HumanPart::SkinTone), t.skin);
  img.FillRect(HumanRect(HumanPart::Belt), Hex("#263238"));
  img.FillRect(HumanRect(HumanPart::Sole), Hex("#EDEDED"));
  PaintHead(img, HumanRect(HumanPart::Head), t);

  r = HumanRect(HumanPart::Skin);
  img.FillGradient(r, Shade(t.skin, 1.05f), Shade(t.skin, 0.92f));

  r = HumanRect(HumanPart::Hair);
  img.FillRect(r, t.hair);
  for (int i = 0; i < 10; ++i) {
    float x = r.x0 + 8 + i * 12;
    img.Line(x, r.y0 + 6, x + 6, r.y1 - 6, 3, Shade(t.hair, 0.8f));
  }

  r = HumanRect(HumanPart::Shoe);
  img.FillRect(r, t.shoe);
  // The band across the shoe is white, except on white shoes, where it takes the shirt colour so
  // that it still shows.
  img.FillRect({r.x0, int(r.CenterY()) - 8, r.x1, int(r.CenterY()) + 8},
               t.shoe == Color::White() ? shirt : Color::White());

  img.FillRect(HumanRect(HumanPart::Sock), Hex("#F5F5F5"));
  img.FillRect(HumanRect(HumanPart::Cheek), Hex("#FF8A9A"));
  img.FillRect(HumanRect(HumanPart::Band), t.band);
  img.FillRect(HumanRect(HumanPart::HairDark), Shade(t.hair, 0.75f));

  r = HumanRect(HumanPart::Bib);
  img.FillRect(r, Color::White());
  img.Text(number, r.CenterX(), r.CenterY(), 5, shirt);
  img.FillRect(HumanRect(HumanPart::White), Color::White());
  img.FillRect(HumanRect(HumanPart::Black), Hex("#1C1D22"));
}

}  // namespace

Image PaintSkin(const SkinTheme& theme) {
  Image img(kSkinSize, kSkinSize);
  // The id decides, not theme.car, because human themes also carry a default car kind.
  if (IsCarSkin(theme.id)) PaintCar(img, theme);
  else PaintHuman(img, theme);
  return img;
}

void BakeSkinTextures(BakeContext& ctx) {
  ctx.BeginFamily("skin textures");
  // A car is a hundred pixels or so on a phone's screen: the skins it wears are stored at half
  // the size they are painted at, a quarter of the memory on the GPU. Beside the pictures, each
  // one's theme colour as the game reads it at the centre pixel: one skin a line, easy to
  // compare between bakes.
  std::string themes;
  for (int id = 1; id <= kSkinCount; ++id) {
    const Image skin = PaintSkin(Theme(id)).HalfSize();
    ctx.WritePng("PlayerSkinTextures/" + std::to_string(id), skin);
    // Index of the middle pixel in row order: for the halved 256 by 256 picture, 128 * 256 + 128 =
    // 32896, at four bytes a pixel. It comes from the area around (256, 256) of the painted
    // picture, deep inside the body or shirt cell.
    const size_t centre = static_cast<size_t>(skin.Height() / 2) * skin.Width() + skin.Width() / 2;
    const uint8_t* p = &skin.Rgba()[centre * 4];
    // The comma is written before every entry but the first, so the JSON object has no trailing
    // comma. The pointer p is valid only while this turn's picture lives.
    themes += (themes.empty() ? "\n  \"" : ",\n  \"") + std::to_string(id) + "\": [" + std::to_string(p[0]) + ", " +
              std::to_string(p[1]) + ", " + std::to_string(p[2]) + ", " + std::to_string(p[3]) + "]";
  }
  ctx.WriteText("PlayerSkinTextures/themes", ".json", "{" + themes + "\n}\n");
}

}  // namespace hl::baker
