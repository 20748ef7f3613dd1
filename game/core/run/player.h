#pragma once
// Player: the car. Applies the selected skin, keeps the trail coloured, reacts to the finish
// line and detects the end of the level.
#include "engine/base/color.h"
#include "engine/events/event.h"
#include "engine/render/effects/trail_renderer.h"
#include "engine/scene/component.h"
#include "game/core/hazards/path_follower.h"

namespace hl {

class PathFollower;
class RoadPath;
class TrailRenderer;
class Collider;

class Player : public Behaviour<Player> {
 public:
  // How far past the end of the road (as a share of its length) the level finishes.
  static constexpr float FinishOvershoot = 0.05f;
  static constexpr float CoastSpeed = 3.0f;

  Ref<PathFollower> pathFollower;
  Ref<TrailRenderer> trail;
  Ref<GameObject> model;
  Ref<GameObject> curObstacle;

  PathFollower* GetPathFollower();
  float Speed();
  void SetSpeed(float s);
  RoadPath* Path();
  void SetPath(RoadPath* path);

  void OnLevelBegin(RoadPath* roadPath);
  void OnBounusLevelBegin(RoadPath* roadPath);
  void OnCommonLevelBegin(RoadPath* roadPath);
  void OnGameStart();
  void OnReachFinal();
  void OnRevive();
  void OnLevelFinish();
  void UpdateSkin(int skinId);
  void UpdateColor(Color c);
  void TriggerEntered(Collider& other);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void PrepareLevel(RoadPath* roadPath, const char* trailShader);

  ScopedSubscription skinChanged_, colorChanged_;  // the profile's, from Awake on
};

}  // namespace hl
