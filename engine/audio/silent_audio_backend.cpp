/*
 * Simulates playback by storing the clock time at which each voice's clip would end, then
 * comparing those times with the current one.
 */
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
  // At the voice limit the front entry makes room, as voices are appended in start order.
  if (voices_.size() >= static_cast<size_t>(AudioSystem::kVoices)) voices_.erase(voices_.begin());
  voices_.push_back({clip, now + clip->length()});
}

void SilentAudioBackend::SetPaused(bool paused) {
  const double now = Now();
  // A repeated pause keeps the first start time. Paused at 10 and resumed at 14, a voice due to
  // end at 12 ends at 16.
  if (paused && pausedAt_ < 0) {
    pausedAt_ = now;
  } else if (!paused && pausedAt_ >= 0) {
    for (Voice& v : voices_) v.endsAt += now - pausedAt_;  // a held voice loses none of its length
    pausedAt_ = -1;
  }
}

int SilentAudioBackend::PlayingCount() const {
  // Counting at the moment the pause began keeps held voices from running out.
  const double now = pausedAt_ >= 0 ? pausedAt_ : Now();
  return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [now](const Voice& v) { return v.endsAt > now; }));
}

}  // namespace hl
