#pragma once
// StartPanel: the start screen — level number, title logo, the customize / vibration / sound /
// daily-reward buttons, and under them a full-screen tap area that starts the run. The run
// starts as the finger comes down on that area, and the same hold drives the car ("hold to
// drive"); a click on it (a scripted tap) starts it too.
#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace hl {

class StartPanel : public Behaviour<StartPanel> {
 public:
  static constexpr float LogoPopSeconds = 0.5f;

  Ref<Text> text_CurLevel;
  Ref<Button> btn_DailyReward;
  Ref<Button> btn_Customize;
  Ref<Transform> trans_Logo;
  Ref<Button> btn_Vibrate;
  Ref<GameObject> vibrateImage;
  Ref<GameObject> notVibrateImage;
  Ref<Button> btn_Sonance;
  Ref<GameObject> sonanceImage;
  Ref<GameObject> notSonanceImage;
  // The tap-to-start area: the whole screen beneath the buttons.
  Ref<Button> btn_TapToStart;

  void OnClickBtnCustomize();
  void OnClickBtnVibrate();
  void OnClickBtnSonance();
  void OnClickBtnDailyReward();
  // Starts the run and hides this screen.
  void OnClickTapToStart();

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;
};

}  // namespace hl
