/*
 * Loads a clip by name for each request and plays it as a one-shot on the assigned source, unless
 * the shared switch is off.
 */
#include "game/core/sound/audio_manager.h"

#include "engine/audio/audio_source.h"
#include "engine/base/report.h"
#include "engine/resources/resources.h"

namespace hl {

void AudioManager::Awake() { Instance = this; }

void AudioManager::OnDestroy() {
  // The check keeps an old manager, destroyed late, from clearing the entry of a newer one.
  if (Instance == this) Instance = nullptr;
}

AudioClipPtr AudioManager::LoadAudio(const std::string& audioName) {
  return Resources::Load<const AudioClip>("Audios/" + audioName);
}

void AudioManager::PlayAudio(const std::string& name) {
  if (!isSonance) return;
  AudioClipPtr clip = LoadAudio(name);
  if (AudioSource* source = audioSource.get()) source->PlayOneShot(clip);
  Report::Emit("sound", {{"name", name}});
}

bool AudioManager::ChangeSonanceState() {
  isSonance = !isSonance;
  return isSonance;
}

}  // namespace hl
