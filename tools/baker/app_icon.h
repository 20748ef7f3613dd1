#pragma once
// The game's icon for a desktop's menus and docks, "Icons/HazardLane" (256×256): the car on the
// winding road under a swinging hazard, on a rounded square of sky.
#include "tools/baker/bake_context.h"

namespace hl::baker {

void BakeAppIcon(BakeContext& ctx);

}  // namespace hl::baker
