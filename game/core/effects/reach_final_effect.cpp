/*
 * Answers the "Player" trigger once the run has reached its end: EffectManager starts the burst
 * and schedules the object's removal, so without one only the vibration happens.
 */
#include "game/core/effects/reach_final_effect.h"

#include "engine/physics/collider.h"
#include "game/core/effects/effect_manager.h"
#include "game/core/flow/run_flow.h"
#include "game/core/sound/vibrate_manager.h"

namespace hl {

void ReachFinalEffect::OnTriggerEnter(Collider& other) {
  RunFlow* flow = RunFlow::Current();
  if (!other.gameObject().CompareTag("Player") || !flow || !flow->HasReachedFinal()) return;
  if (EffectManager::Instance) EffectManager::Instance->PlayEffect(&transform(), LifeAfterBurst);
  VibrateManager::Vibrate30();
}

}  // namespace hl
