/*
 * Waits in a coroutine, then sets the emission rate over time to zero, looking ps up only then
 * because it may be gone.
 */
#include "game/core/effects/particle_time_limit.h"

#include "engine/render/effects/particle_system.h"

namespace hl {

void ParticleTimeLimit::Awake() { ps = GetComponent<ParticleSystem>(); }

void ParticleTimeLimit::StartLimit() { StartCoroutine(SelfLimit()); }

Routine ParticleTimeLimit::SelfLimit() {
  co_await WaitForSeconds(playTime);
  if (ParticleSystem* system = ps.get()) system->emission.rateOverTime = 0;
}

}  // namespace hl
