#pragma once
// TapToStart: the start screen's tap-to-start control. A press anywhere while the start screen
// is shown starts the run and hides the start screen.
#include "engine/scene/component.h"

namespace hl {

class TapToStart : public Behaviour<TapToStart> {
 public:
  void Tap();

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  int shownFrame = -1;
};

}  // namespace hl
