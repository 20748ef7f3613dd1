/*
 * Places random scenery along a road from the set that belongs to the current decoration. For each
 * interval of road length CreateWorld draws a distance, then a group by weight, then an item from
 * that group.
 */
#include "game/core/world_manager.h"

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/path/road_path.h"
#include "game/collections/decoration_data_manager.h"
#include "game/core/extentions.h"

namespace hl {

const std::vector<TemplateRef>* World::GetRandomItemGroupByWeight() const {
  float sum = 0;
  for (auto& g : worldItemGroups) sum += static_cast<float>(g.weight);
  float r = Random::Value();
  int running = 0;
  for (auto& g : worldItemGroups) {
    running += g.weight;
    // With weights 1 and 3 the sum is 4: a draw of 0.2 gives 0.8 and takes the first group, a draw
    // of 0.5 gives 2, passes the first total of 1 and takes the second.
    if (sum * r <= static_cast<float>(running)) return &g.groups;
  }
  return nullptr;
}

void WorldManager::CreateWorld(RoadPath& roadPath) {
  // Decoration ids count from 1, the list from 0.
  curWorldIdIndex = DecorationDataManager::CurDecorationId() - 1;
  if (curWorldIdIndex < 0 || curWorldIdIndex >= static_cast<int>(worlds.size())) {
    Log::Error("WorldManager: no scenery set for decoration " + std::to_string(curWorldIdIndex + 1));
    return;
  }
  const World& world = worlds[curWorldIdIndex];
  int wholeLength = static_cast<int>(roadPath.length());
  if (Interval <= 0) return;
  for (int i = 0; i < wholeLength / Interval; ++i) {
    // The second bound is twice the offset, as the scenery layout has always been drawn.
    float d = Random::Range(Interval * i - disOffset, 2 * disOffset);
    const std::vector<TemplateRef>* group = world.GetRandomItemGroupByWeight();
    // No group, or an empty one, leaves this interval without an item.
    if (!group || group->empty()) continue;
    TemplateRef item = (*group)[Random::Range(0, static_cast<int>(group->size()))];
    Extentions::CreateWorldItemByDistance(roadPath, d, item);
  }
}

}  // namespace hl
