/*
 * Connects the type names that scene files use to the ad component classes, and the keys inside a
 * scene entry to the members they fill. A single call to RegisterAdsComponents hands these tables
 * to the ComponentRegistry, which scene loading then draws on. Most entries are plain pairs of key
 * and member. Two lengths are checked as they are read: a UITimeout checks its own, and a
 * GameSplashAd checks the one in the countdown it refers to. In both cases a refused length is
 * replaced by 5 seconds, so the component still holds a usable number after the message.
 */
#include "game/scenes/register_ads_components.h"

#include "engine/resources/component_registry.h"
#include "game/ads/splash/admob_box_collider.h"
#include "game/ads/test_screens/admob_native_test.h"
#include "game/ads/splash/admob_native_view.h"
#include "game/ads/mediation/game_ad.h"
#include "game/ads/test_screens/game_ad_test.h"
#include "game/ads/splash/game_splash_ad.h"
#include "game/ads/splash/mopub_native_splash.h"
#include "game/ads/splash/splash_interstitial.h"
#include "game/ads/splash/ui_timeout.h"
#include "game/ads/splash/zozo_vurazo_mopub.h"

namespace hl {

void RegisterAdsComponents() {
  ComponentRegistry::Register<GameAd>("GameAd", {
      {"isAutoLoadAll", &GameAd::isAutoLoadAll},
  });

  // The key is spelled "imageProgess" like the member. Scene files must use the same spelling, so
  // a change to the string here has to be made in them as well.
  ComponentRegistry::Register<UITimeout>(
      "UITimeout",
      {
          {"timeout", &UITimeout::timeout},
          {"imageProgess", &UITimeout::imageProgess},
          {"textPercent", &UITimeout::textPercent},
      },
      [](UITimeout& c, FieldReader& r) {
        // Written as a negated "greater than" so that a NaN is caught together with zero and
        // negative lengths; "timeout <= 0" would let a NaN through.
        if (!(c.timeout > 0)) {
          r.Error("timeout", "a length in seconds above 0");
          c.timeout = 5;
        }
      });
  ComponentRegistry::Register<AdMobNativeView>("AdMobNativeView", {
      {"adChoicesLogo", &AdMobNativeView::adChoicesLogo},
      {"imageTexture", &AdMobNativeView::imageTexture},
      {"iconTexture", &AdMobNativeView::iconTexture},
      {"headlineText", &AdMobNativeView::headlineText},
      {"bodyText", &AdMobNativeView::bodyText},
      {"callToActionText", &AdMobNativeView::callToActionText},
      {"content", &AdMobNativeView::content},
      {"adViewOffset", &AdMobNativeView::adViewOffset},
      {"adViewGroup", &AdMobNativeView::adViewGroup},
      {"buttonClose", &AdMobNativeView::buttonClose},
      {"buttonTimeoutClose", &AdMobNativeView::buttonTimeoutClose},
      {"timeoutClose", &AdMobNativeView::timeoutClose},
  });
  ComponentRegistry::Register<AdMobBoxCollider>("AdMobBoxCollider", {
      {"areaAdd", &AdMobBoxCollider::areaAdd},
  });
  // The two keys refer to other components. The checked one can change the component it refers to,
  // not just this one.
  ComponentRegistry::Register<GameSplashAd>("GameSplashAd", {
      // The load countdown must outlast the start delay, or it could begin the game before the
      // game scene had started loading.
      {"timeoutLoad", &GameSplashAd::timeoutLoad,
       [](FieldReader& r, std::string_view key, Ref<UITimeout>& out) {
         // The cast only shortens the number for the message, so a delay of 2.5 would be printed
         // as 2. The test below compares with the full value.
         r.ReadChecked(key, out,
                       "a load countdown longer than the " + std::to_string(static_cast<int>(GameSplashAd::kStartDelay)) +
                           " s start delay (5 s is used instead)",
                       [](UITimeout& t) {
                         // A countdown exactly as long as the start delay is refused too, since it
                         // has to last longer.
                         if (t.timeout > GameSplashAd::kStartDelay) return true;
                         // This writes into the UITimeout itself, so anything else that uses the
                         // same countdown also gets 5 seconds. The replacement passes the test
                         // above only while kStartDelay stays below 5.
                         t.timeout = 5;
                         // Still returns false after the repair, so the wrong length in the data
                         // does not pass as accepted.
                         return false;
                       });
       }},
      {"admob", &GameSplashAd::admob},
  });
  ComponentRegistry::Register<SplashInterstitial>("SplashInterstitial", {
      {"timeout", &SplashInterstitial::timeout},
  });
  ComponentRegistry::Register<MopubNativeSplash>("MopubNativeSplash", {
      {"timeout", &MopubNativeSplash::timeout},
  });
  // There is no field table, so the type name is all that a scene file can give here.
  ComponentRegistry::Register<ZozoVurazoMopub>("ZozoVurazoMopub");
  ComponentRegistry::Register<GameAdTest>("GameAdTest", {
      {"buttonShowBanner", &GameAdTest::buttonShowBanner},
      {"buttonHideBanner", &GameAdTest::buttonHideBanner},
      {"buttonShowInterstitial", &GameAdTest::buttonShowInterstitial},
      {"buttonHideInterstitial", &GameAdTest::buttonHideInterstitial},
      {"buttonShowRewarded", &GameAdTest::buttonShowRewarded},
      {"buttonHideRewarded", &GameAdTest::buttonHideRewarded},
  });
  ComponentRegistry::Register<AdMobNativeTest>("AdMobNativeTest", {
      {"adChoicesLogo", &AdMobNativeTest::adChoicesLogo},
      {"iconTexture", &AdMobNativeTest::iconTexture},
      {"textureList", &AdMobNativeTest::textureList},
      {"pTexture", &AdMobNativeTest::pTexture},
      {"advertiserText", &AdMobNativeTest::advertiserText},
      {"bodyText", &AdMobNativeTest::bodyText},
      {"callToActionText", &AdMobNativeTest::callToActionText},
      {"headlineText", &AdMobNativeTest::headlineText},
      {"price", &AdMobNativeTest::price},
      {"store", &AdMobNativeTest::store},
      {"starRating", &AdMobNativeTest::starRating},
  });
  // Neither this type nor FacebookNativeView has an include of its own name above. Both are
  // declared through one of the other headers, so removing an include that looks unused can break
  // these lines.
  ComponentRegistry::Register<MopubNativeSplashTest>("MopubNativeSplashTest");
  ComponentRegistry::Register<FacebookNativeView>("FacebookNativeView", {
      {"advertiserName", &FacebookNativeView::advertiserName},
      {"socialContext", &FacebookNativeView::socialContext},
      {"body", &FacebookNativeView::body},
      {"sponsored", &FacebookNativeView::sponsored},
      {"mediaView", &FacebookNativeView::mediaView},
      {"iconImage", &FacebookNativeView::iconImage},
      {"callToActionButton", &FacebookNativeView::callToActionButton},
      {"goAdContent", &FacebookNativeView::goAdContent},
      {"placementId", &FacebookNativeView::placementId},
  });
}

}  // namespace hl
