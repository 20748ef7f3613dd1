/*
 * Shakes the chest on a repeating timer until ShowEffect stops the timer and plays the sound, lid
 * and coin effects.
 */
#include "game/core/hazards/reward_box.h"

#include "engine/base/report.h"
#include "engine/render/effects/particle_system.h"
#include "engine/tween/transform_tweens.h"
#include "game/core/sound/audio_manager.h"
#include "game/core/effects/particle_time_limit.h"

namespace hl {

// A shake lasts 1.5 of the 2 seconds, so the chest rests for half a second between two.
void RewardBox::Start() { InvokeRepeating("Shake", [this] { Shake(); }, 0, ShakeInterval); }

void RewardBox::Shake() {
  Tween::PunchRotation(transform(), {0, 0, ShakeAngle}, ShakeTime, ShakeVibrato, ShakeElasticity);
}

void RewardBox::ShowEffect() {
  // The name must match the one given to InvokeRepeating, or the shaking would go on after
  // opening.
  CancelInvoke("Shake");
  if (AudioManager::Instance) AudioManager::Instance->PlayAudio("CoinCollect");
  if (Transform* lid = trans_Cover.get()) Tween::LocalRotate(*lid, {LidAngle, 0, 0}, LidTime, RotateMode::Fast);
  if (ParticleSystem* rain = effectMoneyRain.get()) {
    rain->Play();
    if (auto* limit = rain->GetComponent<ParticleTimeLimit>()) limit->StartLimit();
  }
  Report::Emit("chest_open");
}

}  // namespace hl
