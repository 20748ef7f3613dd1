#pragma once
// AdMobNativeView: loads one native ad of the launch splash, fills the hand-made layout under
// `content` with its assets, registers the layout's objects with the ad for click tracking and
// plays the layout in: it fades in while sliding up from one screen height below its place.
// EventLoadEnd(success) reports the load; EventClose the close button (or the close countdown).
// While disabled it hears no loader: a late result neither raises EventLoadEnd nor binds an ad.
#include <memory>
#include <vector>

#include "engine/events/event.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ads/splash/ui_timeout.h"
#include "sdk/admob/native_ad.h"

namespace hl {

class AdMobNativeView : public Behaviour<AdMobNativeView> {
 public:
  Event<bool> EventLoadEnd;
  Event<> EventClose;

  Ref<Image> adChoicesLogo;
  Ref<Image> imageTexture;
  Ref<Image> iconTexture;
  Ref<Text> headlineText;
  Ref<Text> bodyText;
  Ref<Text> callToActionText;
  Ref<GameObject> content;
  Ref<RectTransform> adViewOffset;
  Ref<CanvasGroup> adViewGroup;
  Ref<Button> buttonClose;
  Ref<Button> buttonTimeoutClose;
  Ref<UITimeout> timeoutClose;
  std::shared_ptr<sdk::admob::UnifiedNativeAd> nativeAd;
  std::shared_ptr<sdk::admob::AdLoader> adLoader;

  void LoadAd();
  // A sprite over the whole texture, pivot at (0, 0); none without a texture.
  static UiSpritePtr CreateSprite(const sdk::admob::NativeAdTexturePtr& texture);

  // A template copy carries its registered fields only: nothing of a load in flight.

 protected:
  void Start() override;
  void OnDisable() override;

 private:
  void AdLoader_OnUnifiedNativeAdLoaded(sdk::admob::AdLoader* loader, const sdk::admob::UnifiedNativeAdEventArgs& args);
  void AdLoader_OnAdFailedToLoad(sdk::admob::AdLoader* loader, const sdk::admob::AdFailedToLoadEventArgs& args);
  void BindAdView();
  void Bind();
  void Reg();
  void PlayIn();
  void ButtonClose_OnClick();
  void TimeoutClose_EventTimeout();

  // A loader let go while one of its own callbacks runs is kept until that callback returned.
  std::shared_ptr<sdk::admob::AdLoader> retiredLoader_;
  std::vector<ScopedSubscription> controls_;       // the close buttons' and countdown's, from Start on
  std::vector<ScopedSubscription> loaderAnswers_;  // the loader's, from the request until disabled
};

}  // namespace hl
