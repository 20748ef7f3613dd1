#pragma once
// The skin model and display families.
#include "tools/baker/bake_context.h"

namespace hl::baker {

// Writes "PlayerSkinModels/1" … "/27": cars for 1..18, runners for 19..27, each textured by
// "PlayerSkinTextures/<id>".
void BakeSkinModels(BakeContext& ctx);
// Writes "HumanSkinDisplays/19" … "/27": 256×256 pictures of the runners.
void BakeHumanDisplays(BakeContext& ctx);

}  // namespace hl::baker
