#pragma once
// WorldManager: scatters scenery beside the road, by weighted chance from the scenery set of
// the selected decoration.
#include <string>
#include <vector>

#include "engine/resources/component_registry.h"
#include "engine/scene/component.h"

namespace hl {

class RoadPath;

struct WorldItemGroup {
  int weight = 0;
  std::vector<TemplateRef> groups;
};

struct World {
  std::vector<WorldItemGroup> worldItemGroups;
  // The templates of one group chosen by weight (S × r ≤ running total), or null if none.
  const std::vector<TemplateRef>* GetRandomItemGroupByWeight() const;
};

class WorldManager : public Behaviour<WorldManager> {
 public:
  int curWorldIdIndex = 0;
  float Interval = 4;
  float disOffset = 1;
  std::vector<World> worlds;
  // The embankment's picture for each scenery set (sand under the desert's cacti); none keeps
  // the ground's own material.
  std::vector<std::string> groundTextures;

  void CreateWorld(RoadPath& roadPath);
};

}  // namespace hl
