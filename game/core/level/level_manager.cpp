/*
 * Builds a level in a fixed order: choose the road index, colour the hazards, then create the
 * road, the hazard layout, the props, the road mesh and the scenery, and last assign collision
 * layers. CreateRoad sets curRoadPath, which the props and the scenery are placed along, so it has
 * to come first. The road and its layout share currentLevelIndex. Building again replaces the
 * previous road and layout, and the props go with the road because they hang under its path.
 * OnLevelFinish opens the reward box that the build left in curRewardBox.
 */
#include "game/core/level/level_manager.h"

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/path/road_path.h"
#include "engine/path/road_mesh_creator.h"
#include "engine/scene/scene.h"
#include "game/core/level/collision_layers.h"
#include "game/core/flow/run_flow.h"
#include "game/core/hazards/obstacle.h"
#include "game/core/profile/player_data.h"
#include "game/core/hazards/reward_box.h"
#include "game/core/level/world_manager.h"

namespace hl {

void LevelManager::OnLevelBegin() {
  // The shorter list sets the count, so one index is valid in both: 12 roads and 10 layouts give
  // 10 levels.
  const int roadCount = static_cast<int>(std::min(roadsTemplates.size(), obstacleTemplates.size()));
  if (roadCount == 0) {
    Log::Error("LevelManager: no roads to build (roadsTemplates and obstacleTemplates are empty)");
    return;
  }
  const bool bonus = RunFlow::Current() && RunFlow::Current()->BonusLevelFlag();
  std::string color;
  if (bonus) {
    // One road per bonus level: building it again (back from the customize screen, to show new
    // scenery) keeps the road the bonus began on.
    const int level = PlayerData::GetInstance()->CurLevel();
    if (bonusRoadLevel_ != level || currentLevelIndex < 0 || currentLevelIndex >= roadCount)
      currentLevelIndex = Random::Range(0, roadCount);
    bonusRoadLevel_ = level;
    color = BonusObstacleColor;
  } else {
    // Forgetting the bonus level makes the next bonus draw a fresh road.
    bonusRoadLevel_ = 0;
    currentLevelIndex = PlayerData::GetInstance()->CurLevel() - 1;
    // Level 1 uses index 0; with 10 roads, level 11 gives index 10, which is out of range, so a
    // random road is drawn instead.
    if (currentLevelIndex > roadCount - 1 || currentLevelIndex < 0) currentLevelIndex = Random::Range(0, roadCount);
    color = CommonObstacleColor;
  }
  // Applied after both choices so that it overrides them; a value outside the range is ignored.
  if (forcedRoadIndex >= 0 && forcedRoadIndex < roadCount) currentLevelIndex = forcedRoadIndex;
  SetObstacleColor(color);
  CreateRoad();
  CreateObstacles();
  CreateLevelSubs();
  CreateRoadMesh();
  if (WorldManager* world = worldManager.get())
    if (RoadPath* path = curRoadPath.get()) world->CreateWorld(*path);
  // Layers are assigned once the props and scenery hang under the path, so that their colliders
  // are reached too.
  if (RoadPath* path = curRoadPath.get()) {
    GameObject& road = path->gameObject().parent() ? *path->gameObject().parent() : path->gameObject();
    CollisionLayers::AssignProps(road);
  }
  if (GameObject* layout = curLevelObstacle.get()) CollisionLayers::AssignHazards(*layout);
}

void LevelManager::OnLevelFinish() {
  if (GameObject* box = curRewardBox.get())
    if (auto* reward = box->GetComponent<RewardBox>()) reward->ShowEffect();
}

void LevelManager::SetObstacleColor(const std::string& color) {
  auto parsed = Color::ParseHtml(color);
  // A colour that does not parse leaves the material as it was.
  if (parsed && mat_Obstacle) mat_Obstacle->SetColor("_Color", *parsed);
}

void LevelManager::CreateRoad() {
  if (RoadPath* old = curRoadPath.get()) {
    // The road's root is the path's parent; props and scenery hang under the path.
    GameObject* root = old->gameObject().parent() ? old->gameObject().parent() : &old->gameObject();
    // Destruction is queued, so the old road is switched off at once; CreateRoadMesh, which runs
    // in the same build, then skips it.
    root->SetActive(false);
    Destroy(root);
  }
  // Cleared before the template check, so an empty slot leaves no path and the later steps that
  // need one do nothing.
  curRoadPath = nullptr;
  TemplateRef road = roadsTemplates[currentLevelIndex];
  if (!road) return;
  GameObject& copy = Instantiate(*road, Vec3::zero, Math::Identity());
  curRoadPath = copy.GetComponentInChildren<RoadPath>(true);
  if (!curRoadPath) Log::Error("LevelManager: road " + std::to_string(currentLevelIndex) + " has no road path");
}

void LevelManager::CreateObstacles() {
  if (GameObject* old = curLevelObstacle.get()) {
    // Switched off at once, like the old road, since the object may outlive this call.
    old->SetActive(false);
    Destroy(old);
  }
  curLevelObstacle = nullptr;
  TemplateRef layout = obstacleTemplates[currentLevelIndex];
  if (!layout) return;
  GameObject& copy = Instantiate(*layout, Vec3::zero, Math::Identity());
  curLevelObstacle = &copy;
  // Obstacle looks for this tag among its ancestors to tell which hazard group the car hit.
  for (size_t i = 0; i < copy.childCount(); ++i) copy.child(i)->SetTag("ObstacleItem");
  // The search covers the scene rather than just this copy, so the old layout has to be out of the
  // way by now.
  for (GameObject* o : GameObject::FindGameObjectsWithTag("Obstacle")) o->AddComponent<Obstacle>();
  // The striped gates warn of a hazard; a bonus level's hazards only burst, so none stand there.
  if (RunFlow::Current() && RunFlow::Current()->BonusLevelFlag()) HideGates(copy);
}

void LevelManager::HideGates(GameObject& layout) {
  for (size_t i = 0; i < layout.childCount(); ++i) {
    GameObject& child = *layout.child(i);
    // Matches names that begin with the gate name, such as "Frame1"; a hidden gate's children need
    // no visit, while other children are searched in depth.
    if (child.name().rfind(HazardGateName, 0) == 0) child.SetActive(false);
    else HideGates(child);
  }
}

void LevelManager::CreateLevelSubs() {
  RoadPath* path = curRoadPath.get();
  if (!path) return;
  const float length = path->length();
  const Vector3 sink{0, -0.25f, 0};
  CreateSubByT(roadStartTemplate, 0, sink, 10);
  CreateSubByT(roadEndTemplate, 1, sink, 10);
  // Measured back from the end: on a road of length 100 the line stands at 93.
  CreateSubByDistance(finishLineTemplate, length - FinishLineFromEnd, {0, 0.01f, 0}, 1);
  if (RunFlow::Current() && RunFlow::Current()->BonusLevelFlag()) {
    for (int i = 0; i < MoneyPileSlots; ++i)
      if (i >= FirstMoneyPile && i <= LastMoneyPile)
        CreateSubByT(moneyPileTemplate, static_cast<float>(i) / MoneyPileSlots, Vec3::zero, 1);
  }
  // Three effects stand past the finish line, at 5, 3 and 1 units before the road's end.
  for (int i = 0; i <= 4; i += 2) CreateSubByDistance(reachFinalEffectTemplate, length - 5 + i, Vec3::zero, 1);
  // Kept so that OnLevelFinish can open this box.
  curRewardBox = CreateSubByT(rewardBoxTemplate, 1, {0, 0.35f, 0}, 1);
}

void LevelManager::CreateRoadMesh() {
  std::vector<RoadMeshCreator*> builders;
  // Builders are gathered first and updated after the walk, so no update runs while the scene's
  // objects are being visited.
  SceneManager::ForEachLoadedObject([&](GameObject& o) {
    if (!o.activeInHierarchy() || o.IsDestroyQueued()) return;
    o.GetComponents(builders);
  });
  for (RoadMeshCreator* b : builders) b->TriggerUpdate();
}

// Here t is normalised, 0 at the road's start and 1 at its end, while CreateSubByDistance takes
// road units; both then share CreateSub.
GameObject* LevelManager::CreateSubByT(TemplateRef tmpl, float t, const Vector3& posOffset, float localScale) {
  RoadPath* path = curRoadPath.get();
  if (!path) return nullptr;
  return CreateSub(tmpl, path->GetPointAtTime(t, EndOfPathInstruction::Stop),
                   path->GetRotationAtTime(t, EndOfPathInstruction::Stop), posOffset, localScale);
}

GameObject* LevelManager::CreateSubByDistance(TemplateRef tmpl, float distance, const Vector3& posOffset,
                                              float localScale) {
  RoadPath* path = curRoadPath.get();
  if (!path) return nullptr;
  return CreateSub(tmpl, path->GetPointAtDistance(distance, EndOfPathInstruction::Stop),
                   path->GetRotationAtDistance(distance, EndOfPathInstruction::Stop), posOffset, localScale);
}

GameObject* LevelManager::CreateSub(TemplateRef tmpl, const Vector3& pos, const Quaternion& q, const Vector3& posOffset,
                                    float localScale) {
  RoadPath* path = curRoadPath.get();
  if (!tmpl || !path) return nullptr;
  GameObject& sub = Instantiate(*tmpl, pos, q);
  Transform& t = sub.transform();
  // Parenting comes before the scale and offset because both are set relative to the path; the
  // offset therefore follows the path's axes, not the prop's own rotation.
  t.SetParent(&path->transform(), true);
  t.SetLocalScale({localScale, localScale, localScale});
  t.SetLocalPosition(t.localPosition() + posOffset);
  return &sub;
}

}  // namespace hl
