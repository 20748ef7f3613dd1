/*
 * Loads one native ad for the test scene and puts its assets on screen. Start runs a coroutine
 * that initialises the client, subscribes to the loader and sends the request; the load callback
 * only stores the ad and raises a flag, and the next Update that sees the flag fills the images
 * and texts. The asset objects are registered with the ad last, once they exist and carry their
 * content.
 */
#include "game/ads/test_screens/admob_native_test.h"

#include <sstream>

#include "engine/base/log.h"
#include "engine/scene/game_object.h"
#include "game/ads/splash/admob_native_view.h"
#include "game/config/mopub_ad_unit.h"
#include "sdk/admob/ad_request.h"
#include "sdk/admob/mobile_ads.h"

namespace hl {

using sdk::admob::AdLoader;

void AdMobNativeTest::Start() { StartCoroutine(LoadNative()); }

Routine AdMobNativeTest::LoadNative() {
  sdk::admob::MobileAds::Initialize(MoPubAdUnit::Config().testAdMobAppId);
  co_await WaitForSeconds(1.0f);
  adLoader_ = AdLoader::Builder(MoPubAdUnit::Config().testNativeAdUnit).ForUnifiedNativeAd().Build();
  // Both answers are subscribed before LoadAd, so neither can arrive unheard.
  loaderAnswers_.emplace_back(adLoader_->OnUnifiedNativeAdLoaded, this, &AdMobNativeTest::AdLoader_OnUnifiedNativeAdLoaded);
  loaderAnswers_.emplace_back(adLoader_->OnAdFailedToLoad, this, &AdMobNativeTest::AdLoader_OnAdFailedToLoad);
  adLoader_->LoadAd(sdk::admob::AdRequest::Builder().Build());
}

void AdMobNativeTest::AdLoader_OnAdFailedToLoad(AdLoader*, const sdk::admob::AdFailedToLoadEventArgs&) {
  Log::Info("AdLoader_OnAdFailedToLoad");
}

void AdMobNativeTest::AdLoader_OnUnifiedNativeAdLoaded(AdLoader*, const sdk::admob::UnifiedNativeAdEventArgs& args) {
  Log::Info("AdLoader_OnUnifiedNativeAdLoaded");
  nativeAd = args.nativeAd;
  unifiedNativeAdLoaded = true;  // shown on the next update, not inside the callback
}

void AdMobNativeTest::Update() {
  if (!unifiedNativeAdLoaded) return;
  // Lowered before ShowAd, so a load is shown once and a later one can raise the flag again.
  unifiedNativeAdLoaded = false;
  ShowAd();
}

void AdMobNativeTest::ShowAd() {
  if (!nativeAd) return;
  if (Image* i = adChoicesLogo.get()) i->SetSprite(AdMobNativeView::CreateSprite(nativeAd->GetAdChoicesLogoTexture()));
  if (Image* i = iconTexture.get()) i->SetSprite(AdMobNativeView::CreateSprite(nativeAd->GetIconTexture()));
  goTexList.clear();
  // Collects the copies in texture order for RegisterImageGameObjects; it stays empty when
  // pTexture or textureList is unset.
  std::vector<GameObject*> images;
  GameObject* list = textureList.get();
  if (Image* proto = pTexture.get(); proto && list) {
    for (const auto& texture : nativeAd->GetImageTextures()) {
      GameObject* copy = &Instantiate(proto->gameObject(), &list->transform(), /*worldPositionStays=*/false);
      if (Image* i = copy->GetComponent<Image>()) i->SetSprite(AdMobNativeView::CreateSprite(texture));
      // Switched on explicitly, so pTexture itself can stay inactive as a mere pattern.
      copy->SetActive(true);
      goTexList.emplace_back(copy);
      images.push_back(copy);
    }
  }
  // A text the scene left unset is skipped; an empty value leaves the bare label, such as
  // "price=".
  auto set = [](Ref<Text>& text, const std::string& label, const std::string& value) {
    if (Text* t = text.get()) t->SetText(label + value);
  };
  set(advertiserText, "advertiserText=", nativeAd->GetAdvertiserText());
  set(bodyText, "bodyText=", nativeAd->GetBodyText());
  set(callToActionText, "callToActionText=", nativeAd->GetCallToActionText());
  set(headlineText, "headlineText=", nativeAd->GetHeadlineText());
  set(price, "price=", nativeAd->GetPrice());
  set(store, "store=", nativeAd->GetStore());
  // A rating of 4.5 prints as 4.5, where std::to_string would pad it to 4.500000.
  std::ostringstream rating;
  rating << nativeAd->GetStarRating();  // the default decimal form
  set(starRating, "starRating=", rating.str());

  // Yields null for an unset reference instead of dereferencing it.
  auto objectOf = [](auto& ref) -> GameObject* { return ref.get() ? &ref.get()->gameObject() : nullptr; };
  nativeAd->RegisterAdChoicesLogoGameObject(objectOf(adChoicesLogo));
  nativeAd->RegisterIconImageGameObject(objectOf(iconTexture));
  nativeAd->RegisterImageGameObjects(images);
  nativeAd->RegisterAdvertiserTextGameObject(objectOf(advertiserText));
  nativeAd->RegisterBodyTextGameObject(objectOf(bodyText));
  nativeAd->RegisterCallToActionGameObject(objectOf(callToActionText));
  nativeAd->RegisterHeadlineTextGameObject(objectOf(headlineText));
  nativeAd->RegisterPriceGameObject(objectOf(price));
  nativeAd->RegisterStoreGameObject(objectOf(store));
}

}  // namespace hl
