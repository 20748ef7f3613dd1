#include "engine/audio/mixer_library.h"

#include <dlfcn.h>

namespace hl {
namespace {
MixerLibrary library;
bool loaded = false;

template <typename Fn>
bool Bind(void* handle, const char* name, Fn& fn, std::string& missing) {
  fn = reinterpret_cast<Fn>(dlsym(handle, name));
  if (!fn && missing.empty()) missing = name;
  return fn != nullptr;
}
}  // namespace

const MixerLibrary* MixerLibrary::Loaded() { return loaded ? &library : nullptr; }

const MixerLibrary* MixerLibrary::Load(std::string& error) {
  if (loaded) return &library;
  // The same library the headers belong to (its SONAME), never a development symlink.
  void* handle = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    error = std::string("the SDL2_mixer library cannot be loaded (") + (why ? why : "not found") + ")";
    return nullptr;
  }
  MixerLibrary l;
  std::string missing;
  Bind(handle, "Mix_OpenAudio", l.OpenAudio, missing);
  Bind(handle, "Mix_CloseAudio", l.CloseAudio, missing);
  Bind(handle, "Mix_QuerySpec", l.QuerySpec, missing);
  Bind(handle, "Mix_AllocateChannels", l.AllocateChannels, missing);
  Bind(handle, "Mix_QuickLoad_RAW", l.QuickLoad_RAW, missing);
  Bind(handle, "Mix_FreeChunk", l.FreeChunk, missing);
  Bind(handle, "Mix_PlayChannelTimed", l.PlayChannelTimed, missing);
  Bind(handle, "Mix_HaltChannel", l.HaltChannel, missing);
  Bind(handle, "Mix_Playing", l.Playing, missing);
  Bind(handle, "Mix_Volume", l.Volume, missing);
  Bind(handle, "Mix_Pause", l.Pause, missing);
  Bind(handle, "Mix_Resume", l.Resume, missing);
  if (!missing.empty()) {
    dlclose(handle);
    error = "the SDL2_mixer library lacks " + missing;
    return nullptr;
  }
  library = l;
  loaded = true;
  return &library;
}

}  // namespace hl
