#pragma once
// Roadside scenery for the four decoration themes, on "Textures/Palette", each item 0.5 to 6
// units in size with its origin on the ground: "Scenery/<Meadow|Desert|Snow|City>/<Item>".
#include <functional>
#include <utility>
#include <vector>

#include "tools/baker/bake_context.h"

namespace hl::baker {

struct SceneryItem {
  const char* name;
  std::function<Mesh()> build;
};
// The four themes in decoration order (Meadow, Desert, Snow, City) with their items.
using SceneryTheme = std::pair<const char*, std::vector<SceneryItem>>;
const std::vector<SceneryTheme>& SceneryThemes();

void BakeScenery(BakeContext& ctx);

}  // namespace hl::baker
