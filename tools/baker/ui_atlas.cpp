#include "tools/baker/ui_atlas.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace hl::baker {

void PaintWhite(Image&);
void PaintButton(Image&);
void PaintPanel(Image&);
void PaintPanelShadow(Image&);
void PaintPill(Image&);
void PaintCircle(Image&);
void PaintRing(Image&);
void PaintSoundOn(Image&);
void PaintSoundOff(Image&);
void PaintVibrationOn(Image&);
void PaintVibrationOff(Image&);
void PaintCustomize(Image&);
void PaintDailyReward(Image&);
void PaintCoin(Image&);
void PaintChest(Image&);
void PaintKey(Image&);
void PaintClose(Image&);
void PaintPlay(Image&);
void PaintVideo(Image&);
void PaintCheck(Image&);
void PaintStar(Image&);
void PaintLock(Image&);
void PaintArrow(Image&);

namespace {

constexpr int kAtlasWidth = 1024;
constexpr int kGap = 2;  // each sprite's edge pixels are repeated this far out, so filtering never bleeds

}  // namespace

const std::vector<UiSpriteEntry>& UiSpriteTable() {
  static const std::vector<UiSpriteEntry> entries = {
      // name            w    h    border (l, b, r, t)   painter
      {"White", 8, 8, {0, 0, 0, 0}, PaintWhite},            // plain rectangles that batch with sprites
      {"Button", 128, 128, {48, 56, 48, 48}, PaintButton},  // nine-slice, darker lip at the bottom
      {"Panel", 128, 128, {44, 44, 44, 44}, PaintPanel},    // nine-slice rounded panel
      {"PanelShadow", 128, 128, {52, 52, 52, 52}, PaintPanelShadow},
      {"Pill", 128, 64, {32, 32, 32, 32}, PaintPill},       // progress bars, counters
      {"Circle", 128, 128, {0, 0, 0, 0}, PaintCircle},
      {"Ring", 256, 256, {0, 0, 0, 0}, PaintRing},          // countdown ring (radial fill)
      {"SoundOn", 128, 128, {0, 0, 0, 0}, PaintSoundOn},
      {"SoundOff", 128, 128, {0, 0, 0, 0}, PaintSoundOff},
      {"VibrationOn", 128, 128, {0, 0, 0, 0}, PaintVibrationOn},
      {"VibrationOff", 128, 128, {0, 0, 0, 0}, PaintVibrationOff},
      {"Customize", 128, 128, {0, 0, 0, 0}, PaintCustomize},
      {"DailyReward", 128, 128, {0, 0, 0, 0}, PaintDailyReward},
      {"Coin", 128, 128, {0, 0, 0, 0}, PaintCoin},
      {"Chest", 128, 128, {0, 0, 0, 0}, PaintChest},
      {"Key", 128, 128, {0, 0, 0, 0}, PaintKey},
      {"Close", 128, 128, {0, 0, 0, 0}, PaintClose},
      {"Play", 128, 128, {0, 0, 0, 0}, PaintPlay},
      {"Video", 128, 128, {0, 0, 0, 0}, PaintVideo},
      {"Check", 128, 128, {0, 0, 0, 0}, PaintCheck},
      {"Star", 128, 128, {0, 0, 0, 0}, PaintStar},
      {"Lock", 128, 128, {0, 0, 0, 0}, PaintLock},
      {"Arrow", 128, 128, {0, 0, 0, 0}, PaintArrow},
  };
  return entries;
}

Image BuildUiAtlas(std::vector<PackedUiSprite>& placed, std::string& table) {
  const auto& entries = UiSpriteTable();
  // Shelf packing, tallest first so shelves waste little; the sprite table keeps its own order.
  std::vector<size_t> order(entries.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return entries[a].height > entries[b].height; });
  placed.assign(entries.size(), {});
  int x = kGap, y = kGap, shelf = 0;
  for (size_t i : order) {
    const UiSpriteEntry& s = entries[i];
    if (x + s.width + kGap > kAtlasWidth) {
      x = kGap;
      y += shelf + 2 * kGap;
      shelf = 0;
    }
    placed[i] = {&s, x, y};
    x += s.width + 2 * kGap;
    shelf = std::max(shelf, s.height);
  }
  // As tall as the shelves need (GL ES 3 takes any size): a power of two would leave a third of
  // the atlas empty, megabytes held on the GPU for nothing.
  const int height = (y + shelf + kGap + 3) / 4 * 4;

  Image atlas(kAtlasWidth, height);
  std::string lines;
  for (const PackedUiSprite& p : placed) {
    const UiSpriteEntry& s = *p.entry;
    Image cell(s.width, s.height);
    s.paint(cell);
    for (int cy = -kGap; cy < s.height + kGap; ++cy)
      for (int cx = -kGap; cx < s.width + kGap; ++cx)
        atlas.Set(p.x + cx, p.y + cy, cell.Get(std::clamp(cx, 0, s.width - 1), std::clamp(cy, 0, s.height - 1)));
    nlohmann::json entry = {{"name", s.name}, {"rect", {p.x, p.y, s.width, s.height}}};
    if (s.border[0] || s.border[1] || s.border[2] || s.border[3])
      entry["border"] = {s.border[0], s.border[1], s.border[2], s.border[3]};
    lines += (lines.empty() ? "\n  " : ",\n  ") + entry.dump();
  }
  // One sprite a line: easy to read and to compare between bakes.
  table = std::string("{ \"texture\": \"") + kUiAtlas + "\",\n  \"sprites\": [" + lines + "\n] }\n";
  return atlas;
}

void BakeUiAtlas(BakeContext& ctx) {
  ctx.BeginFamily("ui atlas");
  std::vector<PackedUiSprite> placed;
  std::string table;
  Image atlas = BuildUiAtlas(placed, table);
  ctx.WritePng(kUiAtlas, atlas);
  ctx.WriteText(kUiAtlas, ".json", table);
}

}  // namespace hl::baker
