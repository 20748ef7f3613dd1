#pragma once
// RestartPanel: the fail screen. A press (or the end of its countdown) restarts the level.
#include "engine/scene/component.h"

namespace hl {

class RestartPanel : public Behaviour<RestartPanel> {
 public:
  static constexpr float CountdownSeconds = 5.0f;
  void OnClickRestart();
  float SecondsLeft() const { return secondsLeft; }

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  int shownFrame = -1;
  float secondsLeft = CountdownSeconds;
};

}  // namespace hl
