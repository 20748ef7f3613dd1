/*
 * Binds the mixer's entry points at run time into one process-wide table, which Load fills once
 * and Loaded hands out from then on.
 */
#include "engine/audio/mixer_library.h"

#include "engine/platform/shared_library.h"

namespace hl {
namespace {
MixerLibrary library;
bool loaded = false;
}  // namespace

const MixerLibrary* MixerLibrary::Loaded() { return loaded ? &library : nullptr; }

const MixerLibrary* MixerLibrary::Load(std::string& error) {
  if (loaded) return &library;
  SharedLibrary so;
  if (!so.Open("libSDL2_mixer-2.0.so.0", "SDL2_mixer", error)) return nullptr;
  // Filled as a local first, so a failed bind leaves the shared table untouched and a later Load
  // starts over.
  MixerLibrary l;
  so.Bind("Mix_OpenAudio", l.OpenAudio);
  so.Bind("Mix_CloseAudio", l.CloseAudio);
  so.Bind("Mix_QuerySpec", l.QuerySpec);
  so.Bind("Mix_AllocateChannels", l.AllocateChannels);
  so.Bind("Mix_QuickLoad_RAW", l.QuickLoad_RAW);
  so.Bind("Mix_FreeChunk", l.FreeChunk);
  so.Bind("Mix_PlayChannelTimed", l.PlayChannelTimed);
  so.Bind("Mix_HaltChannel", l.HaltChannel);
  so.Bind("Mix_Playing", l.Playing);
  so.Bind("Mix_Volume", l.Volume);
  so.Bind("Mix_Pause", l.Pause);
  so.Bind("Mix_Resume", l.Resume);
  if (!so.Complete(error)) return nullptr;
  library = l;
  // Set only after the table is complete, since Loaded relies on this flag alone.
  loaded = true;
  return &library;
}

}  // namespace hl
