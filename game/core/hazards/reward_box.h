#pragma once
// RewardBox: the chest at the road's end. It wobbles every 2 seconds until the level finishes,
// then bursts open: the lid swings back and coins rain for the money rain's play time.
#include "engine/scene/component.h"

namespace hl {

class ParticleSystem;

class RewardBox : public Behaviour<RewardBox> {
 public:
  static constexpr float ShakeInterval = 2;
  static constexpr float ShakeTime = 1.5f;
  static constexpr float ShakeAngle = 15;
  static constexpr int ShakeVibrato = 5;
  static constexpr float ShakeElasticity = 0.5f;
  static constexpr float LidAngle = -135;
  static constexpr float LidTime = 0.5f;

  Ref<Transform> trans_Cover;          // the lid
  Ref<ParticleSystem> effectMoneyRain;  // carries a ParticleTimeLimit

  // One wobble.
  void Shake();
  // Opens the chest (the level has finished).
  void ShowEffect();

 protected:
  void Start() override;
};

}  // namespace hl
