/*
 * Lets a tester show and hide ads by hand. Start walks a table that pairs each button with its
 * handler, and each handler passes its kind's unit list and a visible flag to one helper, which
 * asks the mediation core for the first unit.
 */
#include "game/ads/test_screens/game_ad_test.h"

#include "game/ads/mediation/game_ad.h"
#include "game/config/mopub_ad_unit.h"

namespace hl {
namespace {

// Does nothing while there is no core or when the kind has no units, so units[0] is never read
// from an empty list.
void Show(const std::vector<std::string>& units, bool visible) {
  if (GameAd::ins && !units.empty()) GameAd::ins->ShowAd(units[0], visible);
}

using Handler = void (GameAdTest::*)();
// Holds pointers to members, which Start binds to the instance; that is what lets the table be
// constexpr.
struct Wiring {
  Ref<Button> GameAdTest::*button;
  Handler handler;
};
constexpr Wiring kWiring[] = {
    {&GameAdTest::buttonShowBanner, &GameAdTest::ButtonShowBanner_OnClick},
    {&GameAdTest::buttonHideBanner, &GameAdTest::ButtonHideBanner_OnClick},
    {&GameAdTest::buttonShowInterstitial, &GameAdTest::ButtonShowInterstitial_OnClick},
    {&GameAdTest::buttonHideInterstitial, &GameAdTest::ButtonHideInterstitial_OnClick},
    {&GameAdTest::buttonShowRewarded, &GameAdTest::ButtonShowRewarded_OnClick},
    {&GameAdTest::buttonHideRewarded, &GameAdTest::ButtonHideRewarded_OnClick},
};

}  // namespace

void GameAdTest::Start() {
  // A button the scene left unset gets no subscription.
  for (const Wiring& w : kWiring)
    if (Button* b = (this->*w.button).get()) clicks_.emplace_back(b->onClick, this, w.handler);
}

void GameAdTest::ButtonShowBanner_OnClick() { Show(MoPubAdUnit::BannerAdUnits(), true); }
void GameAdTest::ButtonHideBanner_OnClick() { Show(MoPubAdUnit::BannerAdUnits(), false); }
void GameAdTest::ButtonShowInterstitial_OnClick() { Show(MoPubAdUnit::InterstitialAdUnits(), true); }
void GameAdTest::ButtonHideInterstitial_OnClick() { Show(MoPubAdUnit::InterstitialAdUnits(), false); }
void GameAdTest::ButtonShowRewarded_OnClick() { Show(MoPubAdUnit::RewardedVideoAdUnits(), true); }
void GameAdTest::ButtonHideRewarded_OnClick() { Show(MoPubAdUnit::RewardedVideoAdUnits(), false); }

}  // namespace hl
