/*
 * Writes a model for each skin id, choosing the car or runner builder by id and giving the model
 * and its texture the same number.
 */
#include "tools/baker/skin_models.h"

#include "tools/baker/car_models.h"
#include "tools/baker/human_models.h"

namespace hl::baker {

void BakeSkinModels(BakeContext& ctx) {
  ctx.BeginFamily("skin models");
  for (int id = 1; id <= kSkinCount; ++id) {
    const SkinTheme& theme = Theme(id);
    Mesh mesh = IsCarSkin(id) ? BuildCarModel(theme) : BuildHumanModel(theme);
    ctx.WriteGltf("PlayerSkinModels/" + std::to_string(id), mesh,
                  "PlayerSkinTextures/" + std::to_string(id));
  }
}

}  // namespace hl::baker
