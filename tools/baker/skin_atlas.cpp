/*
 * Holds the one grid of texture cells that car and human skins share, and the table of skin
 * themes. A part's enum value indexes the grid, and the resulting pixel rectangle serves painting
 * directly, or becomes an inset UV rectangle or a single UV point for models. Painter and model
 * therefore agree as long as both ask here. Themes are looked up by id, which also decides between
 * car and human.
 */
#include "tools/baker/skin_atlas.h"

namespace hl::baker {

namespace {
constexpr int C = 64;  // cell size
// Turns grid cells into pixels, with the far edges one past the last pixel: Cells(2, 2, 4, 4) is
// 128 to 384 both ways, centred on 256.
constexpr PixelRect Cells(int col, int row, int cols, int rows) {
  return {col * C, row * C, (col + cols) * C, (row + rows) * C};
}

// The index is the enum value unchecked, so the rows must keep the order of both CarPart and
// HumanPart, 19 entries each. Together the cells tile the 8 by 8 grid without overlap; a resized
// cell has to take its space from a neighbour.
PixelRect CellOf(int index) {
  // One table of cells; car and human parts share it by position.
  static const PixelRect kCells[] = {
      Cells(2, 2, 4, 4),  // Body / Shirt
      Cells(0, 0, 4, 1),  // SideStripe / ShirtStripe
      Cells(4, 0, 2, 1),  // HoodStripes / ShirtFront
      Cells(6, 0, 2, 1),  // Accent / Trousers
      Cells(0, 1, 2, 1),  // BodyShade / Sleeve
      Cells(2, 1, 2, 1),  // Chrome / SkinTone
      Cells(4, 1, 2, 1),  // Grille / Belt
      Cells(6, 1, 2, 1),  // Tread / Sole
      Cells(0, 2, 2, 2),  // Windshield / Head
      Cells(0, 4, 2, 2),  // SideWindow / Skin
      Cells(6, 2, 2, 2),  // WheelFace / Hair
      Cells(6, 4, 2, 2),  // Under / Shoe
      Cells(0, 6, 2, 1),  // HeadLight / Sock
      Cells(2, 6, 2, 1),  // TailLight / Cheek
      Cells(4, 6, 2, 1),  // Indicator / Band
      Cells(6, 6, 2, 1),  // Plate / HairDark
      Cells(0, 7, 4, 1),  // Emblem / Bib
      Cells(4, 7, 2, 1),  // White
      Cells(6, 7, 2, 1),  // Black
  };
  return kCells[index];
}

// The inset is in pixels of the 512 texture. With 3, the windshield's 0 to 128 becomes 3/512 to
// 125/512 across. UVs are fractions, so they still hold when the texture is stored smaller.
UvRect ToUv(const PixelRect& r, float inset) {
  float s = 1.0f / kSkinSize;
  return {{(r.x0 + inset) * s, (r.y0 + inset) * s}, {(r.x1 - inset) * s, (r.y1 - inset) * s}};
}
UvRect ToPoint(const PixelRect& r) {
  return UvRect::Point({r.CenterX() / kSkinSize, r.CenterY() / kSkinSize});
}

SkinTheme Car(int id, const char* name, const char* main, const char* accent, CarKind kind) {
  SkinTheme t;
  t.id = id;
  t.name = name;
  t.main = Hex(main);
  t.accent = Hex(accent);
  t.car = kind;
  return t;
}

// The shirt goes into main and the trousers into accent, the fields cars use for body and stripes.
// The car kind keeps its default and means nothing here.
SkinTheme Human(int id, const char* name, const char* shirt, const char* trousers,
                const char* skin, const char* hair, const char* shoe, const char* band,
                HairStyle style) {
  SkinTheme t;
  t.id = id;
  t.name = name;
  t.main = Hex(shirt);
  t.accent = Hex(trousers);
  t.skin = Hex(skin);
  t.hair = Hex(hair);
  t.shoe = Hex(shoe);
  t.band = Hex(band);
  t.hairStyle = style;
  return t;
}

// Rows must stay in id order without gaps, because Theme finds skin id at position id - 1, and the
// first kCarSkins rows must be the cars.
const SkinTheme* Themes() {
  static const SkinTheme kThemes[kSkinCount] = {
      Car(1, "Cherry", "#E53935", "#FFFFFF", CarKind::Hatchback),
      Car(2, "Tangerine", "#FF8F00", "#222831", CarKind::SportsCar),
      Car(3, "Taxi", "#FFD600", "#1E1E24", CarKind::Taxi),
      Car(4, "Lime", "#8BC34A", "#FFEB3B", CarKind::Buggy),
      Car(5, "Jungle", "#2E9E44", "#F5E6B8", CarKind::Jeep),
      Car(6, "Teal", "#00897B", "#FFFFFF", CarKind::Pickup),
      Car(7, "Cyan", "#00BCD4", "#FFF3E0", CarKind::Van),
      Car(8, "Police", "#1E88E5", "#FFFFFF", CarKind::Police),
      Car(9, "Navy", "#283FB0", "#FFC107", CarKind::RaceCar),
      Car(10, "Violet", "#7E3FD1", "#F5F5F5", CarKind::MuscleCar),
      Car(11, "Raspberry", "#C2185B", "#F8BBD0", CarKind::Limo),
      Car(12, "Bubblegum", "#FF4FA3", "#FFFFFF", CarKind::Beetle),
      Car(13, "Fire", "#B71C1C", "#FFD54F", CarKind::FireTruck),
      Car(14, "Copper", "#D2691E", "#FFFFFF", CarKind::RallyCar),
      Car(15, "Mustard", "#C6A700", "#263238", CarKind::Bus),
      Car(16, "Acid", "#AEEA00", "#7B1FA2", CarKind::MonsterTruck),
      Car(17, "Orchid", "#E040FB", "#FFF59D", CarKind::Roadster),
      Car(18, "Ice", "#40C4FF", "#FF80AB", CarKind::IceCreamVan),
      Human(19, "Coral", "#FF7043", "#37474F", "#F1C7A1", "#5D4037", "#FFFFFF", "#FFFFFF", HairStyle::Short),
      Human(20, "Mint", "#26D9A0", "#3949AB", "#E0AC7E", "#212121", "#FF5252", "#FFFFFF", HairStyle::Ponytail),
      Human(21, "Emerald", "#00C853", "#FAFAFA", "#8D5524", "#1B1B1B", "#263238", "#FFEB3B", HairStyle::Cap),
      Human(22, "Salmon", "#FF8A80", "#5C6BC0", "#FFDBB8", "#E6B85C", "#7E57C2", "#FFFFFF", HairStyle::Bun),
      Human(23, "Spring", "#64DD17", "#263238", "#C68642", "#FF7043", "#FFFFFF", "#FFFFFF", HairStyle::Spiky),
      Human(24, "Forest", "#1B5E20", "#ECEFF1", "#6B4226", "#2B1B12", "#FF9800", "#FFFFFF", HairStyle::Afro),
      Human(25, "Royal", "#3D5AFE", "#212121", "#F3D2B3", "#8D6E63", "#FFFFFF", "#FF1744", HairStyle::Helmet),
      Human(26, "Midnight", "#4A148C", "#FFB300", "#EAC08E", "#3E2723", "#FFFFFF", "#FFFFFF", HairStyle::Pigtails),
      Human(27, "Vermilion", "#FF3D00", "#1A237E", "#D9A066", "#00E5FF", "#212121", "#FFFFFF", HairStyle::Mohawk),
  };
  return kThemes;
}
}  // namespace

PixelRect CarRect(CarPart part) { return CellOf(static_cast<int>(part)); }
PixelRect HumanRect(HumanPart part) { return CellOf(static_cast<int>(part)); }
UvRect CarUv(CarPart part) { return ToUv(CarRect(part), 3); }
UvRect HumanUv(HumanPart part) { return ToUv(HumanRect(part), 3); }
UvRect CarPoint(CarPart part) { return ToPoint(CarRect(part)); }
UvRect HumanPoint(HumanPart part) { return ToPoint(HumanRect(part)); }

bool IsCarSkin(int id) { return id >= 1 && id <= kCarSkins; }

// An id outside 1 to 27 falls back to skin 1, so 0 and 28 both give Cherry and the table is never
// read out of bounds.
const SkinTheme& Theme(int id) {
  if (id < 1 || id > kSkinCount) id = 1;
  return Themes()[id - 1];
}

}  // namespace hl::baker
