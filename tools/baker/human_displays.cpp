/*
 * Paints one 256-pixel portrait for each runner skin, the ids after the car skins. The badge, its
 * highlight, ring and shadow are painted first, and the runner's model is rasterised over them
 * with its own skin texture.
 */
#include <cmath>

#include "tools/baker/human_models.h"
#include "tools/baker/raster.h"
#include "tools/baker/skin_models.h"
#include "tools/baker/skin_textures.h"

namespace hl::baker {

namespace {

Image PaintDisplay(const SkinTheme& theme) {
  const int size = 256;
  Image img(size, size);
  float c = size * 0.5f;
  // A round badge in the runner's colour, lighter towards the top.
  img.FillSdf({0, 0, size, size},
              [&](float x, float y) { return std::hypot(x - c, y - c) - 122; },
              Shade(theme.main, 1.25f));
  img.FillSdf({0, 0, size, size},
              [&](float x, float y) {
                // The larger of two distances keeps just the overlap of the circles, so the
                // highlight, centred 30 pixels higher, never leaves the badge.
                return std::max(std::hypot(x - c, y - c) - 122, std::hypot(x - c, y - c + 30) - 104);
              },
              WithAlpha(Shade(theme.main, 1.45f), 0.6f));
  img.FillRing(c, c, 120, 6, Color::White());
  // Shadow under the feet.
  img.FillSdf({40, 190, 216, 236},
              [&](float x, float y) {
                // Scales a 60 by 12 ellipse to a unit circle; the factor 12 turns the result back
                // into roughly pixels for the soft edge.
                float dx = (x - c) / 60, dy = (y - 214) / 12;
                return (std::sqrt(dx * dx + dy * dy) - 1) * 12;
              },
              WithAlpha(Color::Black(), 0.22f));

  RasterView view;
  view.yawDegrees = -28;
  view.pitchDegrees = 8;
  view.lookAt = {0, 0.52f, 0};
  view.worldHeight = 1.3f;
  RasterMesh(img, BuildHumanModel(theme), PaintSkin(theme), view);
  return img;
}

}  // namespace

void BakeHumanDisplays(BakeContext& ctx) {
  ctx.BeginFamily("human displays");
  for (int id = kCarSkins + 1; id <= kSkinCount; ++id)
    ctx.WritePng("HumanSkinDisplays/" + std::to_string(id), PaintDisplay(Theme(id)));
}

}  // namespace hl::baker
