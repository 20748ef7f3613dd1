#pragma once
// AudioClip: a sound decoded once into memory as interleaved 16-bit samples at the file's own
// rate and channel count. Clips are shared (the resource cache keeps them); a clip that is
// sounding stays alive until its voice ends, whoever else lets go of it.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/asset_files.h"

namespace hl {

class AudioClip {
 public:
  // Decodes a read WAV file (PCM of any width, float, ADPCM, mu-law: whatever SDL reads).
  // On failure returns null and sets `error` to "<file.where>: <what is wrong>"; nothing is
  // logged. The clip is named after the file without folder or extension ("Audios/Win.wav" -> "Win").
  static std::shared_ptr<AudioClip> FromWav(const AssetData& file, std::string& error);
  // A WAV file by its own path, read through AssetFiles::ReadFile (tools, tests).
  static std::shared_ptr<AudioClip> Load(const std::string& path, std::string& error);
  // The same, logging the error as one line.
  static std::shared_ptr<AudioClip> Load(const std::string& path);

  // A clip from interleaved samples (generated sounds, tests). Null, with one log line, when
  // the rate is not positive, the channel count is not 1..8, or the samples do not fill whole frames.
  static std::shared_ptr<AudioClip> FromSamples(std::string name, int frequency, int channels,
                                                std::vector<int16_t> samples);

  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& name() const { return name_; }
  float length() const;                         // seconds
  int frequency() const { return frequency_; }  // frames per second
  int channels() const { return channels_; }
  size_t frameCount() const { return samples_.size() / static_cast<size_t>(channels_); }
  const std::vector<int16_t>& data() const { return samples_; }

 private:
  friend class DeviceAudioBackend;
  AudioClip(std::string name, int frequency, int channels, std::vector<int16_t> samples);

  std::string name_;
  int frequency_;
  int channels_;
  std::vector<int16_t> samples_;
  // The playback backend's copy in the device's format, made on first play and freed with the clip.
  mutable std::shared_ptr<void> deviceCopy_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace hl
