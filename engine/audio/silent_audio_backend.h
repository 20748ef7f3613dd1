#pragma once
// SilentAudioBackend: voices that make no sound but last as long as their clip, on the app's
// real-time clock, so headless runs and tests see the same overlap as a device would give.
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace hl {

class SilentAudioBackend final : public AudioBackend {
 public:
  std::string_view Name() const override { return "silent"; }
  void Play(const AudioClipPtr& clip, float volume) override;
  int PlayingCount() const override;
  void StopAll() override { voices_.clear(); }
  void SetPaused(bool paused) override;

 private:
  double pausedAt_ = -1;  // while paused: when the pause began
  struct Voice {
    AudioClipPtr clip;
    double endsAt;
  };
  void DropEnded(double now);
  std::vector<Voice> voices_;  // oldest first
};

}  // namespace hl
