#pragma once
// The shared palette texture "Textures/Palette" (256×256, an 8×8 grid of flat swatches) that
// props and scenery map their faces onto.
#include "tools/baker/image.h"
#include "tools/baker/mesh_builder.h"

namespace hl::baker {

enum class Swatch {
  GrassLight, Grass, GrassDark, Leaf, LeafDark, Pine, PineDark, Moss,
  Trunk, TrunkDark, Wood, WoodLight, Sand, SandDark, Clay, Terracotta,
  Rock, RockDark, Stone, Snow, SnowShadow, Ice, IceDark, Water,
  White, LightGrey, Grey, DarkGrey, Charcoal, Black, Asphalt, Concrete,
  Red, RedDark, Orange, Yellow, YellowDark, Gold, GoldDark, Brown,
  Pink, Magenta, Purple, Blue, BlueDark, Sky, Cyan, Teal,
  Cactus, CactusDark, Bone, Carrot, Window, WindowLit, Roof, RoofDark,
  Cream, Salmon, PaleBlue, Mint, Metal, MetalDark, HazardRed, HazardYellow,
};

inline constexpr int kPaletteSize = 256;
inline constexpr const char* kPaletteTexture = "Textures/Palette";

Color SwatchColor(Swatch s);
// The centre of a swatch: a face mapped here takes its colour flat.
UvRect Pal(Swatch s);
Image PaintPalette();

}  // namespace hl::baker
