/*
 * Adds one shared static listener to the Button beside it; without a Button or an AudioManager
 * nothing happens.
 */
#include "game/core/sound/button_sound.h"

#include "engine/ui/button.h"
#include "game/core/sound/audio_manager.h"

namespace hl {

void ButtonSound::PlayClick() {
  if (AudioManager::Instance) AudioManager::Instance->PlayAudio("ButtonClicked");
}

void ButtonSound::Awake() {
  if (Button* b = GetComponent<Button>()) b->onClick.Add(&ButtonSound::PlayClick);
}

}  // namespace hl
