/*
 * Filters out plays that must not sound and passes the rest to AudioSystem, which clamps the
 * volume product.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_system.h"
#include "engine/base/log.h"
#include "engine/scene/game_object.h"

namespace hl {

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
  if (!clip) {
    Log::Warning("audio: PlayOneShot on \"" + gameObject().name() + "\" with no clip; nothing played");
    return;
  }
  if (!isActiveAndEnabled()) {
    Log::Warning("audio: \"" + gameObject().name() + "\" cannot play \"" + clip->name() +
                 "\": its source is disabled or inactive");
    return;
  }
  // Tested last, so a muted source still warns about a missing clip or a disabled source.
  if (mute) return;
  AudioSystem::Play(clip, volume * volumeScale);
}

}  // namespace hl
