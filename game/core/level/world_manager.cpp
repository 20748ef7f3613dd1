#include "game/core/level/world_manager.h"

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/path/road_path.h"
#include "engine/render/system/mesh_renderer.h"
#include "engine/render/system/render_system.h"
#include "engine/render/system/static_batch.h"
#include "engine/resources/resources.h"
#include "game/core/profile/decoration_data_manager.h"
#include "game/core/hazards/extentions.h"

namespace hl {

const std::vector<TemplateRef>* World::GetRandomItemGroupByWeight() const {
  float sum = 0;
  for (auto& g : worldItemGroups) sum += static_cast<float>(g.weight);
  float r = Random::Value();
  int running = 0;
  for (auto& g : worldItemGroups) {
    running += g.weight;
    if (sum * r <= static_cast<float>(running)) return &g.groups;
  }
  return nullptr;
}

namespace {

void CollectTree(GameObject& o, std::vector<GameObject*>& out) {
  out.push_back(&o);
  for (size_t i = 0; i < o.childCount(); ++i) CollectTree(*o.child(i), out);
}

}  // namespace

void WorldManager::CreateWorld(RoadPath& roadPath) {
  curWorldIdIndex = DecorationDataManager::CurDecorationId() - 1;
  if (curWorldIdIndex < 0 || curWorldIdIndex >= static_cast<int>(worlds.size())) {
    Log::Error("WorldManager: no scenery set for decoration " + std::to_string(curWorldIdIndex + 1));
    return;
  }
  const World& world = worlds[curWorldIdIndex];
  // The ground under the scenery is the set's own.
  if (static_cast<size_t>(curWorldIdIndex) < groundTextures.size())
    if (GameObject* ground = roadPath.gameObject().FindChild("Ground"))
      if (auto* renderer = ground->GetComponent<MeshRenderer>())
        if (TexturePtr picture = Resources::Load<Texture>(groundTextures[curWorldIdIndex]))
          renderer->material()->SetMainTexture(picture);
  int wholeLength = static_cast<int>(roadPath.length());
  if (Interval <= 0) return;
  std::vector<GameObject*> placed;
  for (int i = 0; i < wholeLength / Interval; ++i) {
    // The second bound is twice the offset, as the scenery layout has always been drawn.
    float d = Random::Range(Interval * i - disOffset, 2 * disOffset);
    const std::vector<TemplateRef>* group = world.GetRandomItemGroupByWeight();
    if (!group || group->empty()) continue;
    TemplateRef item = (*group)[Random::Range(0, static_cast<int>(group->size()))];
    if (GameObject* o = Extentions::CreateWorldItemByDistance(roadPath, d, item)) placed.push_back(o);
  }
  // Scenery never moves: where it is drawn, one call per material draws all of it. The items
  // stay under the road and go with it.
  if (RenderSystem::hasGpu()) {
    std::vector<GameObject*> parts;
    for (GameObject* o : placed) CollectTree(*o, parts);
    StaticBatch::Combine(roadPath.gameObject(), parts, "SceneryBatch");
  }
}

}  // namespace hl
