/*
 * Builds clips of 16-bit samples, either from samples in memory or from WAV data. Load with an
 * error argument reads a file and hands its bytes to FromWav, which has SDL parse and convert
 * them; the other Load wraps that and logs the error. FromSamples checks its input itself. A
 * failure gives a null pointer, so callers must test the result.
 */
#include "engine/audio/audio_clip.h"

#include <SDL.h>

#include <sys/stat.h>

#include <cstring>

#include "engine/base/log.h"

namespace hl {

AudioClip::AudioClip(std::string name, int frequency, int channels, std::vector<int16_t> samples)
    : name_(std::move(name)), frequency_(frequency), channels_(channels), samples_(std::move(samples)) {}

float AudioClip::length() const {
  // The divisor is above zero because FromSamples and FromWav refuse other rates; 22050 frames at
  // 44100 Hz give 0.5 s.
  return static_cast<float>(static_cast<double>(frameCount()) / static_cast<double>(frequency_));
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, int frequency, int channels,
                                                  std::vector<int16_t> samples) {
  // The channel range is tested before the remainder, which keeps a count of 0 from dividing by
  // zero. Seven samples in two channels are refused; an empty list passes.
  if (frequency <= 0 || channels < 1 || channels > 8 || samples.size() % static_cast<size_t>(channels) != 0) {
    Log::Error("audio clip \"" + name + "\": expected a positive rate, 1 to 8 channels and whole frames (rate " +
               std::to_string(frequency) + ", " + std::to_string(channels) + " channels, " +
               std::to_string(samples.size()) + " samples)");
    return nullptr;
  }
  return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), frequency, channels, std::move(samples)));
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path, std::string& error) {
  struct stat info {};
  AssetData file;
  file.name = path;
  file.where = path;
  std::string why;
  // The regular-file test keeps out directories, which stat also finds.
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || !AssetFiles::ReadFile(path, file.bytes, why)) {
    error = path + ": no such sound file";
    return nullptr;
  }
  return FromWav(file, error);
}

std::shared_ptr<AudioClip> AudioClip::FromWav(const AssetData& file, std::string& error) {
  const std::string where = file.where + ": ";
  SDL_RWops* rw = SDL_RWFromConstMem(file.bytes.data(), static_cast<int>(file.bytes.size()));
  if (!rw) {
    error = where + "cannot be opened (" + SDL_GetError() + ")";
    return nullptr;
  }
  SDL_AudioSpec wavFormat{};
  Uint8* raw = nullptr;
  Uint32 rawLen = 0;
  if (!SDL_LoadWAV_RW(rw, 1, &wavFormat, &raw, &rawLen)) {  // closes `rw` either way
    error = where + "expected a RIFF/WAVE sound file (" + SDL_GetError() + ")";
    return nullptr;
  }
  if (wavFormat.channels < 1 || wavFormat.channels > 8 || wavFormat.freq <= 0) {
    SDL_FreeWAV(raw);
    error = where + "expected 1 to 8 channels at a positive rate";
    return nullptr;
  }

  // Everything is kept as 16-bit native-endian samples; the backend converts rate and layout.
  SDL_AudioCVT cvt;
  const int build = SDL_BuildAudioCVT(&cvt, wavFormat.format, wavFormat.channels, wavFormat.freq, AUDIO_S16SYS, wavFormat.channels,
                                      wavFormat.freq);
  if (build < 0) {
    SDL_FreeWAV(raw);
    error = where + "unsupported sample format (" + SDL_GetError() + ")";
    return nullptr;
  }
  // SDL converts in place, so the buffer must hold the largest stage of the conversion, len_mult
  // times the input: 8-bit samples double in size as they become 16-bit.
  std::vector<Uint8> work(static_cast<size_t>(rawLen) * static_cast<size_t>(cvt.len_mult));
  if (rawLen > 0) std::memcpy(work.data(), raw, rawLen);
  SDL_FreeWAV(raw);
  size_t bytes = rawLen;
  // SDL_BuildAudioCVT returns 0 when the data is already in the wanted format; the copied bytes
  // then serve as they are.
  if (build == 1 && rawLen > 0) {
    cvt.buf = work.data();
    cvt.len = static_cast<int>(rawLen);
    if (SDL_ConvertAudio(&cvt) != 0) {
      error = where + "cannot convert the samples (" + SDL_GetError() + ")";
      return nullptr;
    }
    bytes = static_cast<size_t>(cvt.len_cvt);
  }

  const size_t frameBytes = sizeof(int16_t) * static_cast<size_t>(wavFormat.channels);
  // A stereo frame is 4 bytes, so 4099 bytes become 4096.
  bytes -= bytes % frameBytes;  // a torn last frame is dropped
  std::vector<int16_t> samples(bytes / sizeof(int16_t));
  if (bytes > 0) std::memcpy(samples.data(), work.data(), bytes);
  return std::shared_ptr<AudioClip>(
      new AudioClip(AssetFiles::Stem(file.name), wavFormat.freq, wavFormat.channels, std::move(samples)));
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& file) {
  std::string error;
  auto clip = Load(file, error);
  if (!clip) Log::Error(error);
  return clip;
}

}  // namespace hl
