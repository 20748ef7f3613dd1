#pragma once
// AdMobNativeTest: the ad test scene's native ad, loaded by itself (outside the launch splash):
// it initialises the ad client with the test screen's own app id, waits a second, loads one
// native ad of the test unit and shows every asset — the images as copies of `pTexture` under
// `textureList`, the texts labelled "headlineText=" and so on — then registers the objects.
#include <memory>
#include <vector>

#include "engine/events/event.h"
#include "engine/routines/routine.h"
#include "engine/scene/component.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "sdk/admob/native_ad.h"

namespace hl {

class AdMobNativeTest : public Behaviour<AdMobNativeTest> {
 public:
  Ref<Image> adChoicesLogo;
  Ref<Image> iconTexture;
  Ref<GameObject> textureList;
  Ref<Image> pTexture;
  Ref<Text> advertiserText, bodyText, callToActionText, headlineText, price, store, starRating;
  bool unifiedNativeAdLoaded = false;
  std::shared_ptr<sdk::admob::UnifiedNativeAd> nativeAd;
  std::vector<Ref<GameObject>> goTexList;

  AdMobNativeTest() = default;

 protected:
  void Start() override;
  void Update() override;

 private:
  Routine LoadNative();
  void AdLoader_OnUnifiedNativeAdLoaded(sdk::admob::AdLoader*, const sdk::admob::UnifiedNativeAdEventArgs& args);
  void AdLoader_OnAdFailedToLoad(sdk::admob::AdLoader*, const sdk::admob::AdFailedToLoadEventArgs& args);
  void ShowAd();

  std::shared_ptr<sdk::admob::AdLoader> adLoader_;
  std::vector<ScopedSubscription> loaderAnswers_;  // adLoader_'s, for the component's life
};

}  // namespace hl
