#pragma once
// Paints the skin atlases (see skin_atlas.h for the layout).
#include "tools/baker/bake_context.h"
#include "tools/baker/skin_atlas.h"

namespace hl::baker {

Image PaintSkin(const SkinTheme& theme);

// Writes "PlayerSkinTextures/1" … "/27".
void BakeSkinTextures(BakeContext& ctx);

}  // namespace hl::baker
