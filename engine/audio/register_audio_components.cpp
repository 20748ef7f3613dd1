/*
 * Ties the name "AudioSource" to a reader callback that fills a source's volume and mute from its
 * data fields.
 */
#include "engine/audio/register_audio_components.h"
// Data-file fields of the audio components.
#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/resources/component_registry.h"

namespace hl {

void RegisterAudioComponents();

void RegisterAudioComponents() {
  ComponentRegistry::Register<AudioSource>("AudioSource", [](AudioSource& source, FieldReader& r) {
    r.Read("volume", source.volume);
    // A volume outside 0 to 1 is reported and then clamped, so reading carries on to mute: 1.5
    // raises the error and becomes 1.0.
    if (source.volume < 0.0f || source.volume > 1.0f) {
      r.Error("volume", "a number from 0 to 1");
      source.volume = std::clamp(source.volume, 0.0f, 1.0f);
    }
    r.Read("mute", source.mute);
  });
}

}  // namespace hl
