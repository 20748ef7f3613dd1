#pragma once
// The 9 runner figures (skin ids 19..27), about 1.0 tall, facing +z, mapped onto their atlas.
#include "tools/baker/mesh_builder.h"
#include "tools/baker/skin_atlas.h"

namespace hl::baker {

Mesh BuildHumanModel(const SkinTheme& theme);

}  // namespace hl::baker
