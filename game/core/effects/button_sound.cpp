/*
 * Plays a click sound for the button on its own object; without a button or an audio manager
 * nothing happens.
 */
#include "game/core/effects/button_sound.h"

#include "engine/ui/button.h"
#include "game/core/effects/audio_manager.h"

namespace hl {

void ButtonSound::PlayClick() {
  if (AudioManager::Instance) AudioManager::Instance->PlayAudio("ButtonClicked");
}

void ButtonSound::Awake() {
  if (Button* b = GetComponent<Button>()) b->onClick.Add(&ButtonSound::PlayClick);
}

}  // namespace hl
