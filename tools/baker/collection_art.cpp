/*
 * Paints two sprite atlases and writes each as a picture with a JSON table of sprite rectangles.
 * The decoration pictures come first, in a fixed two-by-two grid: a flat backdrop is painted, then
 * scaled scenery models are merged into one mesh and rasterised over it. The UI shapes follow;
 * each gets a rectangle from the shelf packer, is painted there in absolute atlas coordinates and
 * is recorded under its name. The second atlas is cropped after the last shape is placed, because
 * its height is known only then.
 */
#include "tools/baker/collection_art.h"

#include <cmath>
#include <string>
#include <vector>

#include "tools/baker/palette.h"
#include "tools/baker/raster.h"
#include "tools/baker/scenery.h"

namespace hl::baker {

namespace {

constexpr int kAtlasSize = 1024;
constexpr int kPictureWidth = 512, kPictureHeight = 256;
constexpr int kAtlasPad = 4;

// ground is the colour at the bottom edge of the picture, groundFar the one at the horizon.
struct ThemeLook {
  Color skyTop, skyBottom, ground, groundFar;
};

// Decoration order: Meadow, Desert, Snow, City.
const ThemeLook kLooks[] = {
    {Hex("#5FB4F0"), Hex("#CDEBFF"), Hex("#6CC04A"), Hex("#4E9E3A")},
    {Hex("#F2A65A"), Hex("#FFE3A8"), Hex("#E9C27A"), Hex("#D2A35E")},
    {Hex("#8FA9C9"), Hex("#E6EEF7"), Hex("#F4F8FC"), Hex("#D5E1EE")},
    {Hex("#2E3F6E"), Hex("#F08A5D"), Hex("#9AA0A8"), Hex("#7C828C")},
};

// Appends `src` turned by `yaw` degrees, scaled and moved to `at`.
void Append(Mesh& dst, const Mesh& src, Vector3 at, float yaw, float scale) {
  glm::mat3 rot = glm::mat3_cast(Math::AngleAxis(yaw, {0, 1, 0}));
  // Taken before any vertex is added: src counts its vertices from 0, so with 100 already in dst
  // its index 5 becomes 105.
  uint32_t base = static_cast<uint32_t>(dst.positions.size());
  for (size_t i = 0; i < src.positions.size(); ++i) {
    dst.positions.push_back(at + rot * (src.positions[i] * scale));
    // The scale is uniform, so normals need only the rotation. Defaults fill in for missing
    // normals and uvs, which keeps them in step with the positions.
    dst.normals.push_back(i < src.normals.size() ? rot * src.normals[i] : Vector3(0, 1, 0));
    dst.uvs.push_back(i < src.uvs.size() ? src.uvs[i] : Vector2(0));
  }
  for (uint32_t index : src.indices) dst.indices.push_back(base + index);
}

// The theme's scenery on both sides of a road running into the distance.
Image PaintDecoration(int theme, const Image& palette) {
  // theme must be 0 to 3. The same number picks the look here and the scenery below, so both lists
  // must keep one order.
  const ThemeLook& look = kLooks[theme];
  const int w = kPictureWidth, h = kPictureHeight;
  const int horizon = static_cast<int>(h * 0.42f);
  Image img(w, h);
  img.FillGradient({0, 0, w, horizon}, look.skyTop, look.skyBottom);
  img.FillGradient({0, horizon, w, h}, look.groundFar, look.ground);
  // The road narrows towards the horizon, dashed down the middle.
  img.FillPolygon({{w * 0.47f, float(horizon)}, {w * 0.53f, float(horizon)}, {w * 0.70f, float(h)}, {w * 0.30f, float(h)}},
                  Hex("#4A4E57"));
  // t runs from 0 at the horizon to 1 at the bottom edge. The dashes widen with it, from 1.3
  // pixels either side of the middle at 0.10 to about 3.8 at 0.92, which gives the perspective.
  for (int i = 0; i < 6; ++i) {
    float t0 = 0.10f + i * 0.15f, t1 = t0 + 0.07f;
    float y0 = horizon + (h - horizon) * t0, y1 = horizon + (h - horizon) * t1;
    img.FillPolygon({{w * 0.5f - 1 - 3 * t0, y0}, {w * 0.5f + 1 + 3 * t0, y0}, {w * 0.5f + 1 + 3 * t1, y1}, {w * 0.5f - 1 - 3 * t1, y1}},
                    Color::White());
  }

  // Items left and right of the road, far ones first in the list (the z-buffer sorts them out).
  const auto& items = SceneryThemes()[theme].second;
  Mesh scene;
  struct Spot {
    float x, z, yaw;
  };
  const Spot spots[] = {{-7.0f, 7, 20}, {7.0f, 7, -30}, {-4.8f, 3.5f, 40}, {5.0f, 3.5f, -10},
                        {-2.6f, 0, 10}, {2.8f, 0, -40}, {-7.5f, -1, 0}, {7.6f, -1, 60}};
  int n = 0;
  for (const Spot& s : spots) {
    // The eight spots take the items in turn and start over when the list is shorter. It must hold
    // at least one, since the modulo divides by its size.
    Mesh m = items[static_cast<size_t>(n++) % items.size()].build();
    // Tall buildings are scaled down so every theme fills the picture alike.
    Vector3 size = m.BoundsMax() - m.BoundsMin();
    // A model 2 high grows to 3; one 6 high gets 1.5 * 0.5 = 0.75 and ends at 4.5, the greatest
    // height this can give.
    float scale = 1.5f * (size.y > 3.0f ? 3.0f / size.y : 1.0f);
    Append(scene, m, {s.x, 0, s.z}, s.yaw, scale);
  }
  RasterView view;
  view.pitchDegrees = 14;
  view.lookAt = {0, 2.2f, 2};
  view.worldHeight = 9;
  RasterMesh(img, scene, palette, view);
  return img;
}

// The right and bottom edges of rect are exclusive. A border of zeros is left out of the sprite
// table.
struct Packed {
  std::string name;
  PixelRect rect;
  int border[4] = {0, 0, 0, 0};  // left, bottom, right, top
};

// Shelf packing from the top-left, below the decoration pictures.
class Shelf {
 public:
  Shelf(int top) : x_(0), y_(top), rowHeight_(0) {}
  // Fills a row from left to right and, when w no longer fits, opens the next one below the
  // tallest sprite of this row. In the UI atlas the first five sprites bring x to 968; the sixth
  // is 100 wide and would end at 1068, so it goes to x 0, y 128 + 4 = 132. w must not exceed
  // kAtlasSize, as a fresh row is not checked again.
  PixelRect Place(int w, int h) {
    if (x_ + w > kAtlasSize) {
      x_ = 0;
      y_ += rowHeight_ + kPad;
      rowHeight_ = 0;
    }
    PixelRect r{x_, y_, x_ + w, y_ + h};
    x_ += w + kPad;
    rowHeight_ = std::max(rowHeight_, h);
    return r;
  }
  int Bottom() const { return y_ + rowHeight_; }

 private:
  static constexpr int kPad = 4;
  int x_, y_, rowHeight_;
};

// Draws the edge as a full shape and covers its inside with the fill. The inner radius shrinks by
// the edge width, 28 to 24 for the tabs, so the corners share a centre and the edge is equally
// wide all round.
void RoundedPanel(Image& img, const PixelRect& r, float radius, const Color& fill, const Color& edge, float edgeWidth) {
  if (edgeWidth > 0) img.FillRoundedRect(r.x0, r.y0, r.x1, r.y1, radius, edge);
  img.FillRoundedRect(r.x0 + edgeWidth, r.y0 + edgeWidth, r.x1 - edgeWidth, r.y1 - edgeWidth, radius - edgeWidth, fill);
}

// One atlas's picture and its sprite table.
void WriteAtlas(BakeContext& ctx, const char* path, const Image& atlas, const std::vector<Packed>& sprites) {
  ctx.WritePng(path, atlas);
  // The path and the names are written unescaped, so they must not contain quotes or backslashes.
  std::string json = "{\n  \"texture\": \"" + std::string(path) + "\",\n  \"sprites\": [\n";
  for (size_t i = 0; i < sprites.size(); ++i) {
    const Packed& s = sprites[i];
    json += "    {\"name\": \"" + s.name + "\", \"rect\": [" + std::to_string(s.rect.x0) + ", " + std::to_string(s.rect.y0) +
            ", " + std::to_string(s.rect.Width()) + ", " + std::to_string(s.rect.Height()) + "]";
    // The left border decides for all four sides, which holds because add sets them equal.
    if (s.border[0] > 0)
      json += ", \"border\": [" + std::to_string(s.border[0]) + ", " + std::to_string(s.border[1]) + ", " +
              std::to_string(s.border[2]) + ", " + std::to_string(s.border[3]) + "]";
    json += i + 1 < sprites.size() ? "},\n" : "}\n";
  }
  json += "  ]\n}\n";
  ctx.WriteText(path, ".json", json);
}

}  // namespace

void BakeCollectionArt(BakeContext& ctx) {
  ctx.BeginFamily("collection art");
  // The scenery pictures on their own atlas: the skins page, open first, never loads them.
  Image pictures(kAtlasSize, 2 * kPictureHeight);
  std::vector<Packed> pictureSprites;
  const Image palette = PaintPalette();
  for (int theme = 0; theme < 4; ++theme) {
    // Theme 3 lands at x 512, y 256. Sprite names count from 1, so it becomes Decoration4.
    int x = (theme % 2) * kPictureWidth, y = (theme / 2) * kPictureHeight;
    pictures.Draw(PaintDecoration(theme, palette), x, y);
    pictureSprites.push_back({"Customize/Decoration" + std::to_string(theme + 1), {x, y, x + kPictureWidth, y + kPictureHeight}});
  }
  WriteAtlas(ctx, kDecorationsAtlas, pictures, pictureSprites);

  Image atlas(kAtlasSize, kAtlasSize);
  std::vector<Packed> sprites;
  Shelf shelf(0);
  // Reserves the rectangle before painting, since the painters need its position, and records the
  // same one, so table and picture agree.
  auto add = [&](const char* name, int w, int h, int border, auto&& paint) {
    PixelRect r = shelf.Place(w, h);
    paint(r);
    sprites.push_back({name, r, {border, border, border, border}});
  };
  // Tabs: a raised orange tab when chosen, a dark slate one otherwise.
  add("Image_TypeOnChosen", 240, 96, 32, [&](PixelRect r) {
    RoundedPanel(atlas, r, 28, Hex("#FF9A1F"), Hex("#C96A00"), 4);
    atlas.FillRoundedRect(r.x0 + 10, r.y0 + 8, r.x1 - 10, r.y0 + 30, 12, WithAlpha(Color::White(), 0.25f));
  });
  add("Image_TypeNotOnChosen", 240, 96, 32, [&](PixelRect r) { RoundedPanel(atlas, r, 28, Hex("#3A4660"), Hex("#2A3347"), 4); });
  // White shapes, tinted by the widgets' colours.
  add("Customize/Panel", 128, 128, 44, [&](PixelRect r) { atlas.FillRoundedRect(r.x0, r.y0, r.x1, r.y1, 40, Color::White()); });
  add("Customize/Button", 240, 100, 40, [&](PixelRect r) {
    // The grey shape shows as a 6 pixel lip below the white one; multiplied by a tint it turns
    // into a darker shade of the same colour.
    atlas.FillRoundedRect(r.x0, r.y0 + 6, r.x1, r.y1, 36, Shade(Color::White(), 0.72f));
    atlas.FillRoundedRect(r.x0, r.y0, r.x1, r.y1 - 6, 36, Color::White());
  });
  // Cells are nine-sliced: their middle is one colour, so a small picture stretches as well.
  add("Customize/Cell", 100, 100, 40, [&](PixelRect r) { RoundedPanel(atlas, r, 32, Hex("#F7F4EE"), Hex("#D9D2C5"), 4); });
  add("Customize/CellSelected", 100, 100, 40, [&](PixelRect r) { RoundedPanel(atlas, r, 32, Hex("#FFF3DF"), Hex("#FF9A1F"), 8); });
  add("Customize/Marker", 40, 40, 0, [&](PixelRect r) { atlas.FillCircle(r.CenterX(), r.CenterY(), 18, Color::White()); });
  add("Customize/Lock", 96, 96, 0, [&](PixelRect r) {
    float cx = r.CenterX();
    // The ring goes first so that the body painted next hides its lower part.
    atlas.FillRing(cx, r.y0 + 38, 22, 9, Hex("#5C6370"));
    atlas.FillRoundedRect(r.x0 + 14, r.y0 + 40, r.x1 - 14, r.y1 - 6, 10, Hex("#FFC83D"));
    atlas.FillCircle(cx, r.y0 + 62, 7, Hex("#5C4A12"));
    atlas.FillRoundedRect(cx - 3, r.y0 + 62, cx + 3, r.y0 + 78, 2, Hex("#5C4A12"));
  });
  add("Customize/AdBadge", 128, 56, 26, [&](PixelRect r) {
    RoundedPanel(atlas, r, 26, Hex("#8E44D8"), Hex("#5E2597"), 3);
    float cx = r.x0 + 28, cy = r.CenterY();
    atlas.FillPolygon({{cx - 8, cy - 11}, {cx + 11, cy}, {cx - 8, cy + 11}}, Color::White());
  });
  add("Customize/Play", 64, 64, 0, [&](PixelRect r) {
    float cx = r.CenterX(), cy = r.CenterY();
    atlas.FillPolygon({{cx - 14, cy - 20}, {cx + 20, cy}, {cx - 14, cy + 20}}, Color::White());
  });
  add("Customize/Coin", 64, 64, 0, [&](PixelRect r) {
    float cx = r.CenterX(), cy = r.CenterY();
    atlas.FillCircle(cx, cy, 30, Hex("#C98A00"));
    atlas.FillCircle(cx, cy - 2, 27, Hex("#FFD23F"));
    atlas.FillRing(cx, cy - 2, 18, 4, Hex("#E0A800"));
  });
  // dir mirrors the x offsets: the tip lies 12 pixels left of the centre for -1 and 12 right for
  // 1, and both strokes meet there.
  for (int dir : {-1, 1}) {
    add(dir < 0 ? "Customize/ArrowLeft" : "Customize/ArrowRight", 96, 96, 0, [&](PixelRect r) {
      float cx = r.CenterX(), cy = r.CenterY();
      atlas.FillCircle(cx, cy, 46, WithAlpha(Color::Black(), 0.35f));
      atlas.Line(cx - 10 * dir, cy - 20, cx + 12 * dir, cy, 12, Color::White());
      atlas.Line(cx + 12 * dir, cy, cx - 10 * dir, cy + 20, 12, Color::White());
    });
  }
  add("Customize/Back", 96, 96, 0, [&](PixelRect r) {
    float cx = r.CenterX(), cy = r.CenterY();
    atlas.FillCircle(cx, cy, 46, Hex("#3A4660"));
    atlas.Line(cx + 14, cy, cx - 16, cy, 11, Color::White());
    atlas.Line(cx - 16, cy, cx - 2, cy - 15, 11, Color::White());
    atlas.Line(cx - 16, cy, cx - 2, cy + 15, 11, Color::White());
  });
  add("Customize/Dice", 64, 64, 0, [&](PixelRect r) {
    atlas.FillRoundedRect(r.x0 + 4, r.y0 + 4, r.x1 - 4, r.y1 - 4, 12, Color::White());
    for (auto [dx, dy] : {std::pair{-1, -1}, {1, 1}, {0, 0}, {1, -1}, {-1, 1}})
      atlas.FillCircle(r.CenterX() + dx * 14, r.CenterY() + dy * 14, 5, Hex("#3A4660"));
  });

  // As tall as the pictures and shelves need: the rest would be megabytes of nothing on the GPU.
  atlas = atlas.Top((shelf.Bottom() + kAtlasPad + 3) / 4 * 4);
  // The shelves end at row 232; with 4 rows of padding, rounded up to a multiple of 4, the atlas
  // is 236 high. Only rows at the bottom are cut, so the recorded rectangles stay valid.
  WriteAtlas(ctx, kCollectionsAtlas, atlas, sprites);
}

}  // namespace hl::baker
