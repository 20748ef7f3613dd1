/*
 * Keeps 64 fixed colours in an 8 by 8 grid, filled row by row; PaintPalette draws the grid and Pal
 * points into it, so both must use the same cell order.
 */
#include "tools/baker/palette.h"

namespace hl::baker {

namespace {
constexpr int kCell = kPaletteSize / 8;
// Indexed by the Swatch value, so reordering entries recolours whatever uses them.
const char* const kColors[64] = {
    "#9BE15D", "#6CC644", "#47A23A", "#58C25A", "#2F8F46", "#2E7D5B", "#1D5C45", "#7BA05B",
    "#9C6B3E", "#6D4728", "#C98E55", "#E3B77E", "#F3D9A4", "#DDB575", "#D9825B", "#C4623A",
    "#9EA3AB", "#6E737C", "#C2C6CC", "#FBFDFF", "#CFE0F2", "#A8E6F7", "#5FC3E4", "#3FA7E0",
    "#FFFFFF", "#D9DDE2", "#A5ABB3", "#6A717B", "#3D434C", "#1E2126", "#474B53", "#B9BCC0",
    "#EF4A4A", "#B72E37", "#FF9A2E", "#FFD93B", "#E8B923", "#FFC928", "#D39A12", "#8A5A3C",
    "#FF8FC0", "#E548B0", "#9B59D6", "#3D7BEA", "#24509E", "#7FCBFF", "#35D0D6", "#1FA39A",
    "#5DB247", "#3E8A34", "#F4EEDC", "#FF8A1F", "#9ED8F5", "#FFE89A", "#E0574A", "#A83E36",
    "#F6E7C8", "#F2A38B", "#A9CBEF", "#A8E6C6", "#B8C2CE", "#7A8594", "#E53935", "#FFCC00",
};
}  // namespace

Color SwatchColor(Swatch s) { return Hex(kColors[static_cast<int>(s)]); }

UvRect Pal(Swatch s) {
  int i = static_cast<int>(s);
  // Aims at the cell's centre, away from neighbouring colours: swatch 10 is column 2, row 1,
  // giving (0.3125, 0.1875).
  float u = ((i % 8) + 0.5f) / 8, v = ((i / 8) + 0.5f) / 8;
  return UvRect::Point({u, v});
}

Image PaintPalette() {
  Image img(kPaletteSize, kPaletteSize);
  for (int i = 0; i < 64; ++i) {
    int x = (i % 8) * kCell, y = (i / 8) * kCell;
    img.FillRect({x, y, x + kCell, y + kCell}, Hex(kColors[i]));
  }
  return img;
}

}  // namespace hl::baker
