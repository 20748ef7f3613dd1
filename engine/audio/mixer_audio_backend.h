#pragma once
// MixerAudioBackend: SDL2_mixer on the default output device, 44.1 kHz stereo, one mixer
// channel per voice. Each clip is converted to the device's format once, on its first play.
// The mixer library itself is loaded when a device is first opened (see MixerLibrary).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace hl {

struct MixerLibrary;

class MixerAudioBackend final : public AudioBackend {
 public:
  static constexpr int kFrequency = 44100;

  // Opens the audio subsystem and the device; null with `error` saying why when there is none.
  static std::unique_ptr<MixerAudioBackend> Open(std::string& error);
  ~MixerAudioBackend() override;
  MixerAudioBackend(const MixerAudioBackend&) = delete;
  MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

  std::string_view Name() const override { return "sdl-mixer"; }
  void Play(const AudioClipPtr& clip, float volume) override;
  int PlayingCount() const override;
  void StopAll() override;
  void SetPaused(bool paused) override;

  // The format the device opened with.
  int frequency() const { return frequency_; }
  int channels() const { return channels_; }

 private:
  MixerAudioBackend(const MixerLibrary& mix, int frequency, uint16_t format, int channels);
  struct DeviceCopy;
  DeviceCopy* DeviceCopyOf(const AudioClip& clip);
  int PickChannel();

  const MixerLibrary& mix_;
  int frequency_;
  uint16_t format_;
  int channels_;
  // The clip on each mixer channel. Touched only on the main thread; a slot is released once
  // the mixer says that channel has stopped, so the samples never vanish under the audio thread.
  std::vector<AudioClipPtr> voices_;
  std::vector<uint64_t> startOrder_;  // when each channel's voice began, in plays
  uint64_t plays_ = 0;
};

}  // namespace hl
