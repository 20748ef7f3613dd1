#include "engine/audio/device_audio_backend.h"

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/audio_system.h"
#include "engine/base/log.h"

namespace hl {

// A clip's samples in the device's format.
struct DeviceAudioBackend::DeviceCopy {
  std::vector<int16_t> samples;
};

namespace {

// ALSA's library prints several lines of its own when a machine has no sound card; our one line
// says what happened. SDL loads the library at run time, so it is reached the same way.
[[maybe_unused]] void QuietAlsa(const char*, int, const char*, int, const char*, ...) {}
void SilenceAlsaChatter() {
#if !defined(__EMSCRIPTEN__)  // the browser's sound is Web Audio: no ALSA, nothing to open
  void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_NOLOAD);
  if (!alsa) return;
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  if (auto set = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&QuietAlsa);
  dlclose(alsa);
#endif
}

// Holds the audio thread off the voices for a scope.
class DeviceLock {
 public:
  explicit DeviceLock(SDL_AudioDeviceID device) : device_(device) { SDL_LockAudioDevice(device_); }
  ~DeviceLock() { SDL_UnlockAudioDevice(device_); }
  DeviceLock(const DeviceLock&) = delete;
  DeviceLock& operator=(const DeviceLock&) = delete;

 private:
  SDL_AudioDeviceID device_;
};

}  // namespace

std::unique_ptr<DeviceAudioBackend> DeviceAudioBackend::Open(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("no audio driver (") + SDL_GetError() + ")";
    return nullptr;
  }
  SilenceAlsaChatter();
  // The backend is made first so the callback has its home; the device starts paused.
  std::unique_ptr<DeviceAudioBackend> backend(new DeviceAudioBackend());
  SDL_AudioSpec want{};
  want.freq = kFrequency;
  want.format = AUDIO_S16SYS;
  want.channels = kChannels;
  want.samples = 1024;
  want.callback = &DeviceAudioBackend::Fill;
  want.userdata = backend.get();
  // No changes allowed: SDL converts to whatever the hardware takes.
  SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (device == 0) {
    error = std::string("cannot open the sound device (") + SDL_GetError() + ")";
    return nullptr;  // the backend's destructor quits the audio subsystem
  }
  backend->device_ = device;
  SDL_PauseAudioDevice(device, 0);
  return backend;
}

DeviceAudioBackend::DeviceAudioBackend() : voices_(AudioSystem::kVoices) {}

DeviceAudioBackend::~DeviceAudioBackend() {
  // Closing waits for the audio thread: no callback runs after it.
  if (device_) SDL_CloseAudioDevice(device_);
  voices_.clear();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void DeviceAudioBackend::Fill(void* self, Uint8* stream, int bytes) {
  static_cast<DeviceAudioBackend*>(self)->Mix(reinterpret_cast<int16_t*>(stream),
                                              static_cast<size_t>(bytes) / sizeof(int16_t));
}

void DeviceAudioBackend::Mix(int16_t* out, size_t samples) {
  if (paused_) {
    std::memset(out, 0, samples * sizeof(int16_t));
    return;
  }
  sum_.assign(samples, 0);
  for (Voice& v : voices_) {
    if (!v.sounding) continue;
    const std::vector<int16_t>& src = v.samples->samples;
    const size_t n = std::min(samples, src.size() - v.position);
    for (size_t i = 0; i < n; ++i) sum_[i] += src[v.position + i] * v.volume / 256;
    v.position += n;
    if (v.position >= src.size()) v.sounding = false;  // its clip is let go on the main thread
  }
  for (size_t i = 0; i < samples; ++i) out[i] = static_cast<int16_t>(std::clamp(sum_[i], -32768, 32767));
}

std::shared_ptr<DeviceAudioBackend::DeviceCopy> DeviceAudioBackend::DeviceCopyOf(const AudioClip& clip) {
  if (auto copy = std::static_pointer_cast<DeviceCopy>(clip.deviceCopy_)) return copy;
  auto fresh = std::make_shared<DeviceCopy>();
  clip.deviceCopy_ = fresh;  // remembered even when empty, so a warning is not repeated on every play
  const auto& samples = clip.data();
  const int srcLen = static_cast<int>(samples.size() * sizeof(int16_t));
  SDL_AudioCVT cvt;
  const int build = SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip.channels()), clip.frequency(),
                                      AUDIO_S16SYS, kChannels, kFrequency);
  if (build < 0 || srcLen == 0) {
    if (build < 0) Log::Warning("audio: cannot convert \"" + clip.name() + "\" for the device (" + SDL_GetError() + ")");
    return fresh;
  }
  std::vector<Uint8> bytes(static_cast<size_t>(srcLen) * static_cast<size_t>(std::max(cvt.len_mult, 1)));
  std::memcpy(bytes.data(), samples.data(), static_cast<size_t>(srcLen));
  int outLen = srcLen;
  if (build == 1) {
    cvt.buf = bytes.data();
    cvt.len = srcLen;
    if (SDL_ConvertAudio(&cvt) != 0) {
      Log::Warning("audio: cannot convert \"" + clip.name() + "\" for the device (" + SDL_GetError() + ")");
      return fresh;
    }
    outLen = cvt.len_cvt;
  }
  fresh->samples.resize(static_cast<size_t>(outLen) / sizeof(int16_t));
  std::memcpy(fresh->samples.data(), bytes.data(), fresh->samples.size() * sizeof(int16_t));
  return fresh;
}

void DeviceAudioBackend::ReleaseEnded() {
  for (Voice& v : voices_)
    if (!v.sounding && v.clip) {
      v.clip.reset();
      v.samples.reset();
    }
}

void DeviceAudioBackend::Play(const AudioClipPtr& clip, float volume) {
  std::shared_ptr<DeviceCopy> copy = DeviceCopyOf(*clip);
  if (copy->samples.empty()) return;
  AudioClipPtr cut;  // a clip cut short is let go outside the lock
  DeviceLock lock(device_);
  ReleaseEnded();
  auto slot = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.sounding; });
  // Every voice busy: cut the one started first.
  if (slot == voices_.end())
    slot = std::min_element(voices_.begin(), voices_.end(), [](const Voice& a, const Voice& b) { return a.order < b.order; });
  cut = std::move(slot->clip);
  slot->clip = clip;
  slot->samples = std::move(copy);
  slot->position = 0;
  slot->volume = static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * 256));
  slot->order = ++plays_;
  slot->sounding = true;
}

void DeviceAudioBackend::SetPaused(bool paused) {
  DeviceLock lock(device_);
  paused_ = paused;
}

int DeviceAudioBackend::PlayingCount() const {
  DeviceLock lock(device_);
  return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.sounding; }));
}

void DeviceAudioBackend::StopAll() {
  std::vector<Voice> stopped(voices_.size());
  {
    DeviceLock lock(device_);
    voices_.swap(stopped);
  }
}

}  // namespace hl
