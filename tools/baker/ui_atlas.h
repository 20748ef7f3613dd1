#pragma once
// The UI atlas: every sprite of the game's screens on one picture ("UI/Atlas.png") with its sprite
// table ("UI/Atlas.json": names, rects in atlas pixels, nine-slice borders), so that a screen's
// images draw in one call. Shapes are white where a screen tints them (buttons, panels, icons)
// and coloured where the colour is the picture (coin, chest, key).
//
// Adding a sprite: one entry in UiSpriteTable() (ui_atlas.cpp) — its name, cell size, nine-slice
// border and a painter that draws it into an image of that size.
#include <functional>
#include <string>
#include <vector>

#include "tools/baker/bake_context.h"
#include "tools/baker/image.h"

namespace hl::baker {

inline constexpr const char* kUiAtlas = "UI/Atlas";

struct UiSpriteEntry {
  const char* name;
  int width, height;
  int border[4];  // nine-slice: left, bottom, right, top in pixels (all 0: not sliced)
  std::function<void(Image&)> paint;
};

// Every sprite of the atlas, in packing order.
const std::vector<UiSpriteEntry>& UiSpriteTable();

struct PackedUiSprite {
  const UiSpriteEntry* entry;
  int x, y;  // top-left in the atlas
};

// Paints and packs the sprites; `table` receives the sprite table as JSON text.
Image BuildUiAtlas(std::vector<PackedUiSprite>& placed, std::string& table);

// Writes "UI/Atlas" (.png and .json).
void BakeUiAtlas(BakeContext& ctx);

}  // namespace hl::baker
