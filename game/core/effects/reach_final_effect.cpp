#include "game/core/effects/reach_final_effect.h"

#include "engine/physics/collider.h"
#include "game/core/effects/effect_manager.h"
#include "game/core/run/game_manager.h"
#include "game/core/effects/vibrate_manager.h"

namespace hl {

void ReachFinalEffect::OnTriggerEnter(Collider& other) {
  GameManager* gm = GameManager::Instance;
  if (!other.gameObject().CompareTag("Player") || !gm || !gm->hasReachFinal) return;
  if (EffectManager::Instance) EffectManager::Instance->PlayEffect(&transform(), LifeAfterBurst);
  VibrateManager::Vibrate30();
}

}  // namespace hl
