#pragma once
// UmengManager: forwards the app's pause, resume and quit to the Umeng client. Its object is
// kept alive across scene loads.
#include "engine/scene/component.h"

namespace hl {

class UmengManager : public Behaviour<UmengManager> {
 protected:
  void Awake() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
};

}  // namespace hl
