#pragma once
// PlayerManager: makes a fresh car for every level, holds the maximum speed and turns the
// player's touch into speed — holding accelerates, releasing brakes (per-frame factors).
#include "engine/resources/component_registry.h"
#include "engine/scene/component.h"
#include "game/core/run/player.h"

namespace hl {

class Player;
class RoadPath;

class PlayerManager : public Behaviour<PlayerManager> {
 public:
  static constexpr float CommonMaxSpeed = 10.0f;
  static constexpr float BonusMaxSpeed = 12.0f;
  static constexpr float AccelerateShare = 0.1f;  // of the gap to the maximum, per frame held
  static constexpr float BrakeShare = 0.4f;       // of the speed, per frame released

  TemplateRef playerTemplate = nullptr;
  Ref<Player> curPlayer;
  bool canControl = false;
  float maxSpeed = CommonMaxSpeed;

  void OnLevelBegin(RoadPath* roadPath);
  void OnGameStart();
  void OnReachFinal();
  void OnRevive();
  void OnLevelFinish();

 protected:
  void Update() override;
};

}  // namespace hl
