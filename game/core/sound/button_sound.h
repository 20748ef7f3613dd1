#pragma once
// ButtonSound: makes the button on its own object play the click sound ("ButtonClicked") on
// every click, besides whatever else the click does. Silent while sound is switched off.
#include "engine/scene/component.h"

namespace hl {

class ButtonSound : public Behaviour<ButtonSound> {
 public:
  // The one listener every button shares.
  static void PlayClick();

 protected:
  void Awake() override;
};

}  // namespace hl
