#pragma once
// DeviceAudioBackend: the default output device through SDL's own audio, 44.1 kHz stereo 16-bit,
// mixed by us on SDL's audio thread. The game's sounds are short one-shots: each clip is
// converted to the device's format once, on its first play, and every voice is a position in
// such a copy. (A mixer library would bring a whole codec stack, megabytes resident, for what
// a loop of additions does.)
#include <SDL2/SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace hl {

class DeviceAudioBackend final : public AudioBackend {
 public:
  static constexpr int kFrequency = 44100;
  static constexpr int kChannels = 2;

  // Opens the audio subsystem and the device; null with `error` saying why when there is none.
  static std::unique_ptr<DeviceAudioBackend> Open(std::string& error);
  ~DeviceAudioBackend() override;
  DeviceAudioBackend(const DeviceAudioBackend&) = delete;
  DeviceAudioBackend& operator=(const DeviceAudioBackend&) = delete;

  std::string_view Name() const override { return "sdl-audio"; }
  void Play(const AudioClipPtr& clip, float volume) override;
  int PlayingCount() const override;
  void StopAll() override;
  void SetPaused(bool paused) override;

 private:
  struct DeviceCopy;
  struct Voice {
    AudioClipPtr clip;                  // kept alive while it sounds; released on the main thread
    std::shared_ptr<DeviceCopy> samples;
    size_t position = 0;                // in samples (frames × channels)
    int volume = 0;                     // 0..256
    uint64_t order = 0;                 // when it began, in plays
    bool sounding = false;
  };

  DeviceAudioBackend();
  std::shared_ptr<DeviceCopy> DeviceCopyOf(const AudioClip& clip);
  static void Fill(void* self, Uint8* stream, int bytes);
  void Mix(int16_t* out, size_t samples);
  // Voices that ended let go of their clips (called with the device locked).
  void ReleaseEnded();

  SDL_AudioDeviceID device_ = 0;  // set once the device opened
  std::vector<Voice> voices_;  // shared with the audio thread: touched with the device locked
  std::vector<int32_t> sum_;   // the audio thread's scratch
  bool paused_ = false;
  uint64_t plays_ = 0;
};

}  // namespace hl
