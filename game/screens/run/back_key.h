#pragma once
// BackKey: the phone's Back key (Esc on the desk), as a phone game answers it. Back presses the
// way out of the panel on top — the last shown BackTarget in drawing order: customize, the
// calendar, its message box, pick-a-chest, the bonus chest. With none open it brings up the
// "Quit?" box (the game paused behind it), and Back on that box quits.
//
// BackKey sits on the screens' root; each closable panel carries a BackTarget naming its way
// out in the scene data. While no BackKey exists (the launch and ad test scenes) the app quits
// on Back at once.
#include "engine/scene/component.h"
#include "engine/ui/button.h"

namespace hl {

class QuitPanel;

// A panel Back closes: Back clicks `button` when it is shown and can be tapped, else hides the
// panel (the pick-a-chest screen before its keys are spent).
class BackTarget : public Behaviour<BackTarget> {
 public:
  Ref<Button> button;
};

class BackKey : public Behaviour<BackKey> {
 public:
  static inline BackKey* Instance = nullptr;

  Ref<QuitPanel> quitPanel;

  // What Back does now (also for tests and the bot).
  void Press();

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;
};

}  // namespace hl
