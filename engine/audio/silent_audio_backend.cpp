#include "engine/audio/silent_audio_backend.h"

#include <algorithm>

#include "engine/audio/audio_system.h"
#include "engine/base/clock.h"

namespace hl {
namespace {
double Now() { return static_cast<double>(Time::realtimeSinceStartup()); }
}  // namespace

void SilentAudioBackend::DropEnded(double now) {
  std::erase_if(voices_, [now](const Voice& v) { return v.endsAt <= now; });
}

void SilentAudioBackend::Play(const AudioClipPtr& clip, float /*volume*/) {
  const double now = Now();
  DropEnded(now);
  if (clip->frameCount() == 0) return;  // nothing to hear, no voice taken
  if (voices_.size() >= static_cast<size_t>(AudioSystem::kVoices)) voices_.erase(voices_.begin());
  voices_.push_back({clip, now + clip->length()});
}

int SilentAudioBackend::PlayingCount() const {
  const double now = Now();
  return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [now](const Voice& v) { return v.endsAt > now; }));
}

}  // namespace hl
