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
  ComponentRegistry::Register<GameAd>("GameAd", [](GameAd& c, FieldReader& r) { r.Read("isAutoLoadAll", c.isAutoLoadAll); });

  ComponentRegistry::Register<UITimeout>("UITimeout", [](UITimeout& c, FieldReader& r) {
    r.Read("timeout", c.timeout);
    if (!(c.timeout > 0)) {
      r.Error("timeout", "a length in seconds above 0");
      c.timeout = 5;
    }
    r.Read("imageProgess", c.imageProgess);
    r.Read("textPercent", c.textPercent);
  });
  ComponentRegistry::Register<AdMobNativeView>("AdMobNativeView", [](AdMobNativeView& c, FieldReader& r) {
    r.Read("adChoicesLogo", c.adChoicesLogo);
    r.Read("imageTexture", c.imageTexture);
    r.Read("iconTexture", c.iconTexture);
    r.Read("headlineText", c.headlineText);
    r.Read("bodyText", c.bodyText);
    r.Read("callToActionText", c.callToActionText);
    r.Read("content", c.content);
    r.Read("adViewOffset", c.adViewOffset);
    r.Read("adViewGroup", c.adViewGroup);
    r.Read("buttonClose", c.buttonClose);
    r.Read("buttonTimeoutClose", c.buttonTimeoutClose);
    r.Read("timeoutClose", c.timeoutClose);
  });
  ComponentRegistry::Register<AdMobBoxCollider>("AdMobBoxCollider",
                                                [](AdMobBoxCollider& c, FieldReader& r) { r.Read("areaAdd", c.areaAdd); });
  ComponentRegistry::Register<GameSplashAd>("GameSplashAd", [](GameSplashAd& c, FieldReader& r) {
    // The load countdown must outlast the start delay, or it could begin the game before the
    // game scene had started loading.
    r.ReadChecked("timeoutLoad", c.timeoutLoad,
                  "a load countdown longer than the " + std::to_string(static_cast<int>(GameSplashAd::kStartDelay)) +
                      " s start delay (5 s is used instead)",
                  [](UITimeout& t) {
                    if (t.timeout > GameSplashAd::kStartDelay) return true;
                    t.timeout = 5;
                    return false;
                  });
    r.Read("admob", c.admob);
  });
  ComponentRegistry::Register<SplashInterstitial>("SplashInterstitial",
                                                  [](SplashInterstitial& c, FieldReader& r) { r.Read("timeout", c.timeout); });
  ComponentRegistry::Register<MopubNativeSplash>("MopubNativeSplash",
                                                 [](MopubNativeSplash& c, FieldReader& r) { r.Read("timeout", c.timeout); });
  ComponentRegistry::Register<ZozoVurazoMopub>("ZozoVurazoMopub");
  ComponentRegistry::Register<GameAdTest>("GameAdTest", [](GameAdTest& c, FieldReader& r) {
    r.Read("buttonShowBanner", c.buttonShowBanner);
    r.Read("buttonHideBanner", c.buttonHideBanner);
    r.Read("buttonShowInterstitial", c.buttonShowInterstitial);
    r.Read("buttonHideInterstitial", c.buttonHideInterstitial);
    r.Read("buttonShowRewarded", c.buttonShowRewarded);
    r.Read("buttonHideRewarded", c.buttonHideRewarded);
  });
  ComponentRegistry::Register<AdMobNativeTest>("AdMobNativeTest", [](AdMobNativeTest& c, FieldReader& r) {
    r.Read("adChoicesLogo", c.adChoicesLogo);
    r.Read("iconTexture", c.iconTexture);
    r.Read("textureList", c.textureList);
    r.Read("pTexture", c.pTexture);
    r.Read("advertiserText", c.advertiserText);
    r.Read("bodyText", c.bodyText);
    r.Read("callToActionText", c.callToActionText);
    r.Read("headlineText", c.headlineText);
    r.Read("price", c.price);
    r.Read("store", c.store);
    r.Read("starRating", c.starRating);
  });
  ComponentRegistry::Register<MopubNativeSplashTest>("MopubNativeSplashTest");
  ComponentRegistry::Register<FacebookNativeView>("FacebookNativeView", [](FacebookNativeView& c, FieldReader& r) {
    r.Read("advertiserName", c.advertiserName);
    r.Read("socialContext", c.socialContext);
    r.Read("body", c.body);
    r.Read("sponsored", c.sponsored);
    r.Read("mediaView", c.mediaView);
    r.Read("iconImage", c.iconImage);
    r.Read("callToActionButton", c.callToActionButton);
    r.Read("goAdContent", c.goAdContent);
    r.Read("placementId", c.placementId);
  });
}

}  // namespace hl
