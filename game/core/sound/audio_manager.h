#pragma once
// AudioManager: plays the game's short named sounds ("Audios/" + name) behind the sound switch.
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/component.h"

namespace hl {

class AudioSource;

class AudioManager : public Behaviour<AudioManager> {
 public:
  static inline AudioManager* Instance = nullptr;
  static inline bool isSonance = true;  // not stored: on at every start

  Ref<AudioSource> audioSource;

  void PlayAudio(const std::string& name);
  AudioClipPtr LoadAudio(const std::string& audioName);
  static bool ChangeSonanceState();

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace hl
