/*
 * A trigger that answers the car with an effect and a vibration, once the game manager's
 * hasReachFinal is set.
 */
#include "game/core/reach_final_effect.h"

#include "engine/physics/collider.h"
#include "game/core/effect_manager.h"
#include "game/core/game_manager.h"
#include "game/core/vibrate_manager.h"

namespace hl {

void ReachFinalEffect::OnTriggerEnter(Collider& other) {
  GameManager* gm = GameManager::Instance;
  if (!other.gameObject().CompareTag("Player") || !gm || !gm->hasReachFinal) return;
  // The burst needs an effect manager; the vibration goes ahead without one.
  if (EffectManager::Instance) EffectManager::Instance->PlayEffect(&transform(), LifeAfterBurst);
  VibrateManager::Vibrate30();
}

}  // namespace hl
