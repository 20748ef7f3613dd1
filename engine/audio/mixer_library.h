#pragma once
// MixerLibrary: SDL2_mixer, mapped the first time a sound device is opened. The mixer pulls in
// a whole codec stack (FluidSynth with GLib, libsndfile, FLAC, Opus, mpg123, ModPlug...), a few
// megabytes resident, that a run which never opens a device (headless, tests, the bot) would map
// and relocate for nothing. Once loaded it stays for the rest of the process: chunks and the
// mixer's audio thread may outlive any one backend.
#include <SDL_mixer.h>

#include <string>

namespace hl {

struct MixerLibrary {
  decltype(&::Mix_OpenAudio) OpenAudio = nullptr;
  decltype(&::Mix_CloseAudio) CloseAudio = nullptr;
  decltype(&::Mix_QuerySpec) QuerySpec = nullptr;
  decltype(&::Mix_AllocateChannels) AllocateChannels = nullptr;
  decltype(&::Mix_QuickLoad_RAW) QuickLoad_RAW = nullptr;
  decltype(&::Mix_FreeChunk) FreeChunk = nullptr;
  decltype(&::Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
  decltype(&::Mix_HaltChannel) HaltChannel = nullptr;
  decltype(&::Mix_Playing) Playing = nullptr;
  decltype(&::Mix_Volume) Volume = nullptr;
  decltype(&::Mix_Pause) Pause = nullptr;
  decltype(&::Mix_Resume) Resume = nullptr;

  // The loaded library, or null with `error` naming what is missing (no library, an old one).
  static const MixerLibrary* Load(std::string& error);
  // The library once Load() succeeded, else null.
  static const MixerLibrary* Loaded();
};

}  // namespace hl
