#include "engine/audio/mixer_audio_backend.h"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/audio_system.h"
#include "engine/audio/mixer_library.h"
#include "engine/base/log.h"

namespace hl {

// A clip's samples in the device format, with the mixer chunk that points into them.
struct MixerAudioBackend::DeviceCopy {
  int frequency = 0;
  uint16_t format = 0;
  int channels = 0;
  std::vector<Uint8> bytes;
  Mix_Chunk* chunk = nullptr;  // does not own `bytes`

  DeviceCopy() = default;
  DeviceCopy(const DeviceCopy&) = delete;
  DeviceCopy& operator=(const DeviceCopy&) = delete;
  // Mix_FreeChunk first halts any channel still on this chunk; it is safe after the device closed.
  ~DeviceCopy() {
    if (chunk) MixerLibrary::Loaded()->FreeChunk(chunk);
  }
};

namespace {
// ALSA's library prints several lines of its own when a machine has no sound card; our one line
// says what happened. SDL loads the library at run time, so it is reached the same way.
void QuietAlsa(const char*, int, const char*, int, const char*, ...) {}
void SilenceAlsaChatter() {
  void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_NOLOAD);
  if (!alsa) return;
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  if (auto set = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&QuietAlsa);
  dlclose(alsa);
}
}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("no audio driver (") + SDL_GetError() + ")";
    return nullptr;
  }
  SilenceAlsaChatter();
  const MixerLibrary* mix = MixerLibrary::Load(error);
  if (!mix) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  if (mix->OpenAudio(kFrequency, AUDIO_S16SYS, 2, 1024) != 0) {
    error = std::string("cannot open the sound device (") + Mix_GetError() + ")";
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  mix->AllocateChannels(AudioSystem::kVoices);
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  mix->QuerySpec(&frequency, &format, &channels);
  return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend(*mix, frequency, format, channels));
}

MixerAudioBackend::MixerAudioBackend(const MixerLibrary& mix, int frequency, uint16_t format, int channels)
    : mix_(mix), frequency_(frequency), format_(format), channels_(channels), voices_(AudioSystem::kVoices), startOrder_(AudioSystem::kVoices) {}

MixerAudioBackend::~MixerAudioBackend() {
  mix_.HaltChannel(-1);
  voices_.clear();
  mix_.CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

MixerAudioBackend::DeviceCopy* MixerAudioBackend::DeviceCopyOf(const AudioClip& clip) {
  auto* copy = static_cast<DeviceCopy*>(clip.deviceCopy_.get());
  if (copy && copy->frequency == frequency_ && copy->format == format_ && copy->channels == channels_) return copy;

  auto fresh = std::make_shared<DeviceCopy>();
  fresh->frequency = frequency_;
  fresh->format = format_;
  fresh->channels = channels_;
  const auto& samples = clip.data();
  const int srcLen = static_cast<int>(samples.size() * sizeof(int16_t));
  SDL_AudioCVT cvt;
  const int build = SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip.channels()), clip.frequency(),
                                      format_, static_cast<Uint8>(channels_), frequency_);
  if (build < 0 || srcLen == 0) {
    if (build < 0) Log::Warning("audio: cannot convert \"" + clip.name() + "\" for the device (" + SDL_GetError() + ")");
    clip.deviceCopy_ = fresh;  // remembered, so the warning is not repeated on every play
    return fresh.get();
  }
  fresh->bytes.resize(static_cast<size_t>(srcLen) * static_cast<size_t>(cvt.len_mult));
  std::memcpy(fresh->bytes.data(), samples.data(), static_cast<size_t>(srcLen));
  int outLen = srcLen;
  if (build == 1) {
    cvt.buf = fresh->bytes.data();
    cvt.len = srcLen;
    if (SDL_ConvertAudio(&cvt) != 0) {
      Log::Warning("audio: cannot convert \"" + clip.name() + "\" for the device (" + SDL_GetError() + ")");
      fresh->bytes.clear();
      clip.deviceCopy_ = fresh;
      return fresh.get();
    }
    outLen = cvt.len_cvt;
  }
  fresh->bytes.resize(static_cast<size_t>(outLen));  // shrinking keeps the buffer in place
  if (outLen > 0) fresh->chunk = mix_.QuickLoad_RAW(fresh->bytes.data(), static_cast<Uint32>(outLen));
  clip.deviceCopy_ = fresh;
  return fresh.get();
}

int MixerAudioBackend::PickChannel() {
  for (int i = 0; i < static_cast<int>(voices_.size()); ++i)
    if (!mix_.Playing(i)) return i;
  // Every channel busy: cut the one started first (our own count; the mixer's clock is too coarse
  // to order plays made in the same frame).
  int oldest = 0;
  for (int i = 1; i < static_cast<int>(startOrder_.size()); ++i)
    if (startOrder_[i] < startOrder_[oldest]) oldest = i;
  mix_.HaltChannel(oldest);
  return oldest;
}

void MixerAudioBackend::Play(const AudioClipPtr& clip, float volume) {
  for (int i = 0; i < static_cast<int>(voices_.size()); ++i)
    if (voices_[i] && !mix_.Playing(i)) voices_[i].reset();

  DeviceCopy* copy = DeviceCopyOf(*clip);
  if (!copy->chunk) return;
  const int channel = PickChannel();
  mix_.Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
  if (mix_.PlayChannelTimed(channel, copy->chunk, 0, -1) < 0) {
    Log::Warning("audio: cannot play \"" + clip->name() + "\" (" + Mix_GetError() + ")");
    return;
  }
  voices_[static_cast<size_t>(channel)] = clip;
  startOrder_[static_cast<size_t>(channel)] = ++plays_;
}

void MixerAudioBackend::SetPaused(bool paused) {
  if (paused)
    mix_.Pause(-1);
  else
    mix_.Resume(-1);
}

int MixerAudioBackend::PlayingCount() const { return mix_.Playing(-1); }

void MixerAudioBackend::StopAll() {
  mix_.HaltChannel(-1);
  for (auto& v : voices_) v.reset();
}

}  // namespace hl
