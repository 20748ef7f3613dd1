#pragma once
// AudioBackend: where one-shot voices go. The system owns exactly one: the device backend (SDL's
// audio device, mixed by the engine) when a device opened, otherwise the silent one. Both keep the same voice rules (see AudioSystem).
#include <string_view>

#include "engine/audio/audio_clip.h"

namespace hl {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual std::string_view Name() const = 0;
  // Starts `clip` once on a free voice at `volume` (0..1), overlapping whatever sounds; when
  // every voice is busy the oldest one is cut. The backend keeps the clip alive while it sounds.
  virtual void Play(const AudioClipPtr& clip, float volume) = 0;
  // Voices sounding now.
  virtual int PlayingCount() const = 0;
  virtual void StopAll() = 0;
  // Holds every sounding voice where it is (true) or lets them go on (false).
  virtual void SetPaused(bool paused) = 0;
};

}  // namespace hl
