// What the catalogues decide in play: the scenery of the next level built and the car's skin.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/render/materials/material.h"
#include "engine/render/system/mesh_renderer.h"
#include "engine/path/road_path.h"
#include "game/core/level/world_manager.h"
#include "tests/game/hazards/level_scene.h"

using namespace hl;

namespace {

// Names of the scenery items standing beside the current road.
std::set<std::string> SceneryNames(test::LevelScene& scene, const World& world) {
  // The names of all templates this world can place. The objects beside the road are recognised by
  // name alone, so anything else under the road is ignored.
  std::set<std::string> known;
  for (auto& g : world.worldItemGroups)
    for (TemplateRef t : g.groups) known.insert(t->name());
  std::set<std::string> found;
  // The scenery is looked for among the direct children of the current road. Children already
  // queued for destruction are left out, because they stay in the tree for a while after being
  // replaced.
  GameObject& holder = scene.lm().curRoadPath->gameObject();
  for (size_t i = 0; i < holder.childCount(); ++i)
    if (!holder.child(i)->IsDestroyQueued() && known.contains(holder.child(i)->name())) found.insert(holder.child(i)->name());
  return found;
}

TEST(CollectionsInPlay, ADecorationBoughtNowIsTheSceneryOfTheNextLevelBuilt) {
  test::LevelScene scene;
  WorldManager& wm = *scene.lm().worldManager;
  ASSERT_EQ(wm.worlds.size(), 4u);
  EXPECT_EQ(wm.curWorldIdIndex, 0);
  EXPECT_FALSE(SceneryNames(scene, wm.worlds[0]).empty());

  // Unlocking also makes decoration 3 current, but the scenery changes only when the next level is
  // built, hence the LevelBegin call and the frame after it.
  DecorationDataManager::Unlock(3);
  scene.gm().LevelBegin();
  scene.Frame();
  // World indexes count from 0 and decoration ids from 1, so decoration 3 is world 2.
  EXPECT_EQ(wm.curWorldIdIndex, 2);
  EXPECT_FALSE(SceneryNames(scene, wm.worlds[2]).empty());
  EXPECT_TRUE(SceneryNames(scene, wm.worlds[0]).empty()) << "no item of the old theme is left";
}

TEST(CollectionsInPlay, AStoredCurrentDecorationIsTheSceneryOfTheVeryFirstLevel) {
  // The callback fills the store before the scene builds its first level; written afterwards, the
  // values would come too late for it.
  test::LevelScene scene(true, [] {
    PreferenceStore::SetInt("PLAYER_DECORATION_3", 1);
    PreferenceStore::SetInt("PLAYER_CURRENT_DECORATION_ID", 3);
  });
  EXPECT_EQ(scene.lm().worldManager->curWorldIdIndex, 2);
}

TEST(CollectionsInPlay, TheCarWearsSkinOneForAStoredSkinItDoesNotOwn) {
  struct Case {
    int storedSkin;
    bool owned;
    int worn;
  };
  // Skin 5 is worn when owned and replaced by skin 1 when not. 40 lies past the last skin, 27, and
  // falls back in the same way.
  for (Case c : {Case{5, true, 5}, Case{5, false, 1}, Case{40, false, 1}}) {
    SCOPED_TRACE("stored skin " + std::to_string(c.storedSkin));
    // A new scene for each case, so the car is built from that case's stored values.
    test::LevelScene scene(true, [c] {
      PreferenceStore::SetInt("CURRENT_SKIN_ID", c.storedSkin);
      if (c.owned) PreferenceStore::SetInt("PLAYER_SKIN_" + std::to_string(c.storedSkin), 1);
    });
    Player* car = scene.gm().playerManager->curPlayer.get();
    ASSERT_NE(car, nullptr);
    auto* renderer = car->model ? car->model->GetComponent<MeshRenderer>() : nullptr;
    ASSERT_TRUE(renderer && renderer->sharedMaterial);
    // Relies on loading the same path again giving an equal texture, so the comparison tells which
    // skin the car has on.
    EXPECT_EQ(renderer->sharedMaterial->mainTexture(), Resources::Load<Texture>("PlayerSkinTextures/" + std::to_string(c.worn)));
    EXPECT_EQ(PreferenceStore::GetInt("CURRENT_SKIN_ID"), c.storedSkin) << "reading never rewrites the save";
  }
}

}  // namespace
