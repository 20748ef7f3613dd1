#pragma once
// The 18 car models (skin ids 1..18), mapped onto their skin atlas.
#include "tools/baker/mesh_builder.h"
#include "tools/baker/skin_atlas.h"

namespace hl::baker {

Mesh BuildCarModel(const SkinTheme& theme);

}  // namespace hl::baker
