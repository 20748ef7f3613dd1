#pragma once
// Registers this module's components for data files: the AudioSource component.
namespace hl {
void RegisterAudioComponents();
}
