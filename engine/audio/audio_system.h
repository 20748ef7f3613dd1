#pragma once
// AudioSystem: the app's one sound output. Init picks the backend: the sound device when one
// opens, else the silent backend (always in --headless runs). It never fails: without a device
// it says so in one line and carries on silently. Whatever the backend, it remembers what was
// played, so tests and the run report can see sounds.
//
// Voices: up to kVoices one-shots sound at once; a further play cuts the oldest.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/events/event.h"

namespace hl {

struct PlayedSound {
  std::string name;
  float volume;
};

class AudioSystem {
 public:
  static constexpr int kVoices = 16;
  static constexpr size_t kHistory = 64;  // recent plays kept by History()

  // Replaces the backend. `headless` never touches a device. Before any Init, plays go to the
  // silent backend.
  static void Init(bool headless);
  // Stops every voice and closes the device; later plays are silent until the next Init.
  static void Shutdown();

  static bool IsSilent();
  static std::string_view BackendName();

  // One play of `clip` at `volume` (clamped to 0..1). A null clip logs one line and plays nothing.
  // AudioSource is the usual caller.
  static void Play(const AudioClipPtr& clip, float volume = 1.0f);
  // Voices sounding now.
  static int PlayingCount();
  static void StopAll();
  // The app's pause: every voice holds where it is until resumed. A new backend starts unpaused.
  static void SetPaused(bool paused);

  // Everything played since the start (or the last ClearHistory).
  static int64_t PlayedCount();
  // The recent plays, oldest first (at most kHistory).
  static const std::deque<PlayedSound>& History();
  static std::vector<std::string> PlayedNames();
  static void ClearHistory();

  // Raised after each play with the clip's name.
  static inline Event<const std::string&> played;
};

}  // namespace hl
