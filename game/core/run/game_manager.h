#pragma once
// GameManager: drives one run through a level — begin, start, finish line, finish, fail,
// restart, revive — and tells the screens when to show. Owns only its three flags.
#include "engine/scene/component.h"
#include "game/core/flow/run_flow.h"
#include "game/core/run/camera_ctrl.h"
#include "game/core/level/level_manager.h"
#include "game/core/run/player_manager.h"

namespace hl {

class LevelManager;
class PlayerManager;
class CameraCtrl;

class GameManager : public Behaviour<GameManager>, public RunFlow {
 public:
  static inline GameManager* Instance = nullptr;
  // Levels finished since the app started (run statistics for the report and the bot).
  static inline int finishedLevels = 0;
  static inline int failedRuns = 0;

  bool hasStart = false;
  bool hasReachFinal = false;
  bool isBonusLevel = false;
  Ref<LevelManager> levelManager;
  Ref<PlayerManager> playerManager;
  Ref<CameraCtrl> cameraCtrl;

  void LevelBegin();
  void GameStart();
  void ReachFinal();
  void LevelFinish();
  void GameFail();
  void Restart();
  void Revive();
  bool AdReady() const;

  // RunFlow: what hazards, effects, the level builder and the profile ask of the run.
  bool& BonusLevelFlag() override { return isBonusLevel; }
  bool HasReachedFinal() const override { return hasReachFinal; }
  void CarCrashed(GameObject* car, GameObject* obstacleItem) override;

  Routine LevelFinishRoutine();
  Routine ShowRestartRoutine();

 protected:
  bool HasSceneReferences() const;
  Transform* CarTransform() const;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};

}  // namespace hl
