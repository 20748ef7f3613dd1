#pragma once
// Roadside scenery for the four decoration themes, on "Textures/Palette", each item 0.5 to 6
// units in size with its origin on the ground: "Scenery/<Meadow|Desert|Snow|City>/<Item>".
#include "tools/baker/bake_context.h"

namespace hl::baker {

void BakeScenery(BakeContext& ctx);

}  // namespace hl::baker
