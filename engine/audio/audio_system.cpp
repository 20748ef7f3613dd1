/*
 * Sends each play through one process-wide state: the current backend, a running count and a short
 * history. Init and Shutdown replace the backend but leave the count and history as they are. Both
 * put a backend in place before returning, so the other calls use it without a null check.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>
#include <memory>

#include "engine/audio/device_audio_backend.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/base/log.h"

namespace hl {
namespace {
struct State {
  std::unique_ptr<AudioBackend> backend = std::make_unique<SilentAudioBackend>();
  int64_t playedCount = 0;
  std::deque<PlayedSound> history;
};
// Built on first use, so calls made before Init already find the silent backend.
State& S() {
  static State state;
  return state;
}
}  // namespace

void AudioSystem::Init(bool headless) {
  auto& s = S();
  s.backend.reset();  // a device must close before another opens
  if (!headless) {
    std::string error;
    if (auto device = DeviceAudioBackend::Open(error)) {
      s.backend = std::move(device);
      return;
    }
    Log::Warning("audio: " + error + "; sounds are silent");
  }
  s.backend = std::make_unique<SilentAudioBackend>();
}

void AudioSystem::Shutdown() {
  auto& s = S();
  s.backend.reset();
  s.backend = std::make_unique<SilentAudioBackend>();
}

bool AudioSystem::IsSilent() { return dynamic_cast<SilentAudioBackend*>(S().backend.get()) != nullptr; }
std::string_view AudioSystem::BackendName() { return S().backend->Name(); }

void AudioSystem::Play(const AudioClipPtr& clip, float volume) {
  if (!clip) {
    Log::Warning("audio: asked to play a missing clip; nothing played");
    return;
  }
  // Clamped before use, so a volume of 1.5 reaches both the backend and the history as 1.
  volume = std::clamp(volume, 0.0f, 1.0f);
  auto& s = S();
  s.backend->Play(clip, volume);
  // Counted even when the backend sounds nothing, as the silent one does.
  ++s.playedCount;
  s.history.push_back({clip->name(), volume});
  // The 65th play drops the oldest entry while the count goes on to 65.
  if (s.history.size() > kHistory) s.history.pop_front();
  // Raised last, so a listener finds this play already counted and in the history.
  played.Invoke(clip->name());
}

int AudioSystem::PlayingCount() { return S().backend->PlayingCount(); }
void AudioSystem::StopAll() { S().backend->StopAll(); }
void AudioSystem::SetPaused(bool paused) { S().backend->SetPaused(paused); }

int64_t AudioSystem::PlayedCount() { return S().playedCount; }
const std::deque<PlayedSound>& AudioSystem::History() { return S().history; }

std::vector<std::string> AudioSystem::PlayedNames() {
  std::vector<std::string> names;
  for (auto& p : S().history) names.push_back(p.name);
  return names;
}

void AudioSystem::ClearHistory() {
  S().playedCount = 0;
  S().history.clear();
}

}  // namespace hl
