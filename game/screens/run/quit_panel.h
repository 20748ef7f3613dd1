#pragma once
// QuitPanel: the small "Quit?" box Back brings up on the start screen and during a run. While
// it shows the game stands still (time scale 0); Quit (or Back again) ends the app, Play on
// closes the box and the game goes on where it was.
#include "engine/scene/component.h"
#include "engine/ui/button.h"

namespace hl {

class QuitPanel : public Behaviour<QuitPanel> {
 public:
  Ref<Button> btn_Quit;
  Ref<Button> btn_Resume;

  void OnClickQuit();
  void OnClickResume();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  float timeScaleBefore_ = 1;
  bool paused_ = false;
};

}  // namespace hl
