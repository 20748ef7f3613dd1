#pragma once
// The theme colour of a skin: the colour its texture has at its centre pixel (256, 256 of a
// 512-pixel picture), the middle of the car's body or the runner's shirt. The baker writes these
// colours beside the textures (PlayerSkinTextures/themes.json: skin id -> [r, g, b, a], each 0 to
// 255), so that a change of skin never decodes a whole picture for one pixel. A skin the table does
// not name, or whose texture comes from another folder than the table (a designer's own picture),
// is read at that pixel, once. A malformed table is reported once, naming the file and field, and
// not used.
#include "engine/base/color.h"

namespace hl {

class Texture;

// The theme colour of skin `skinId`, whose texture is `texture` (not empty).
Color SkinThemeColour(int skinId, const Texture& texture);

}  // namespace hl
