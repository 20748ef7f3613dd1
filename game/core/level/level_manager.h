#pragma once
// LevelManager: builds a level — road for the level number, hazard layout and colour, the
// props along the road, the road mesh and the scenery.
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/path/road_path.h"
#include "engine/render/materials/material.h"
#include "engine/resources/component_registry.h"
#include "engine/scene/component.h"
#include "game/core/level/world_manager.h"

namespace hl {

class RoadPath;
class WorldManager;

class LevelManager : public Behaviour<LevelManager> {
 public:
  static constexpr const char* CommonObstacleColor = "#292929";
  static constexpr const char* BonusObstacleColor = "#FF4580";
  static constexpr float FinishLineFromEnd = 7;
  static constexpr int MoneyPileSlots = 40;
  static constexpr int FirstMoneyPile = 5;
  static constexpr int LastMoneyPile = 35;
  // Hazard layouts name the gate that marks a hazard "Frame" (two of a hazard: "Frame1", ...).
  static constexpr const char* HazardGateName = "Frame";

  Ref<WorldManager> worldManager;
  TemplateRef roadStartTemplate = nullptr;
  TemplateRef roadEndTemplate = nullptr;
  TemplateRef finishLineTemplate = nullptr;
  TemplateRef rewardBoxTemplate = nullptr;
  TemplateRef reachFinalEffectTemplate = nullptr;
  TemplateRef moneyPileTemplate = nullptr;
  std::vector<TemplateRef> roadsTemplates;
  std::vector<TemplateRef> obstacleTemplates;
  MaterialPtr mat_Obstacle;
  int currentLevelIndex = 0;
  Ref<RoadPath> curRoadPath;
  Ref<GameObject> curLevelObstacle;
  Ref<GameObject> curRewardBox;
  // Tools only (level validator): build this road instead of choosing one; -1 = choose.
  int forcedRoadIndex = -1;

  void OnLevelBegin();
  void OnLevelFinish();
  void SetObstacleColor(const std::string& color);
  void CreateRoad();
  void CreateObstacles();
  void CreateLevelSubs();
  void CreateRoadMesh();
  GameObject* CreateSubByT(TemplateRef tmpl, float t, const Vector3& posOffset, float localScale);
  GameObject* CreateSubByDistance(TemplateRef tmpl, float distance, const Vector3& posOffset, float localScale);
  GameObject* CreateSub(TemplateRef tmpl, const Vector3& pos, const Quaternion& q, const Vector3& posOffset,
                        float localScale);

 private:
  static void HideGates(GameObject& layout);
  int bonusRoadLevel_ = 0;  // the level number whose bonus road is currentLevelIndex (0: none)
};

}  // namespace hl
