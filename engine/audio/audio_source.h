#pragma once
// AudioSource: a component that plays clips on its object. One-shots overlap: a new one never
// stops the ones already sounding.
#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"

namespace hl {

class AudioSource : public Behaviour<AudioSource> {
 public:
  float volume = 1.0f;  // 0..1, applied to every play
  bool mute = false;    // a muted source plays nothing

  // Plays `clip` once at volume × `volumeScale`. Nothing plays (with one log line) when the clip
  // is null or the source is disabled or on an inactive object; a muted source is quietly skipped.
  void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1.0f);
};

}  // namespace hl
