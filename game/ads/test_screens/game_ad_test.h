#pragma once
// GameAdTest: six buttons of the ad test scene that drive the mediation core by hand — show and
// hide the banner, the interstitial and the rewarded ad (the first unit of each kind).
#include <vector>

#include "engine/events/event.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"

namespace hl {

class GameAdTest : public Behaviour<GameAdTest> {
 public:
  Ref<Button> buttonShowBanner;
  Ref<Button> buttonHideBanner;
  Ref<Button> buttonShowInterstitial;
  Ref<Button> buttonHideInterstitial;
  Ref<Button> buttonShowRewarded;
  Ref<Button> buttonHideRewarded;

  void ButtonShowBanner_OnClick();
  void ButtonHideBanner_OnClick();
  void ButtonShowInterstitial_OnClick();
  void ButtonHideInterstitial_OnClick();
  void ButtonShowRewarded_OnClick();
  void ButtonHideRewarded_OnClick();

 protected:
  void Start() override;

 private:
  std::vector<ScopedSubscription> clicks_;  // the buttons', from Start on
};

}  // namespace hl
