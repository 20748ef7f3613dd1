/*
 * Requests a native ad, copies its texts and textures into the layout, registers the layout's
 * objects with the ad and animates the layout in. LoadAd subscribes to a new loader; a success
 * goes through BindAdView before EventLoadEnd(true) is raised, and a failure raises
 * EventLoadEnd(false) alone. OnDisable drops the loader's subscriptions and parks the loader in
 * retiredLoader_, where it stays until a later LoadAd or the end of the view.
 */
#include "game/ads/splash/admob_native_view.h"

#include "engine/render/queue/screen.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween.h"
#include "game/ads/admob/admob_factory.h"
#include "game/config/mopub_ad_unit.h"
#include "game/analytics/game_an.h"

namespace hl {

using sdk::admob::AdFailedToLoadEventArgs;
using sdk::admob::AdLoader;
using sdk::admob::UnifiedNativeAdEventArgs;

void AdMobNativeView::Start() {
  // Each control is optional, and all of them lead to the same EventClose.
  if (Button* b = buttonClose.get()) controls_.emplace_back(b->onClick, this, &AdMobNativeView::ButtonClose_OnClick);
  if (Button* b = buttonTimeoutClose.get()) controls_.emplace_back(b->onClick, this, &AdMobNativeView::ButtonClose_OnClick);
  if (UITimeout* t = timeoutClose.get()) controls_.emplace_back(t->EventTimeout, this, &AdMobNativeView::TimeoutClose_EventTimeout);
  // The close countdown is switched on for iOS only; this build keeps what the scene says.
}

void AdMobNativeView::LoadAd() {
  GameAn::LogEvent("ad_native_splash_req");
  retiredLoader_.reset();
  const auto& units = MoPubAdUnit::NativeAdUnits();
  // Only the first configured unit is requested; an empty list gives an empty id instead of a read
  // past its end.
  adLoader = AdLoader::Builder(units.empty() ? std::string() : units[0]).ForUnifiedNativeAd().Build();
  // Both answers are subscribed before LoadAd, so one that arrives during that call is heard.
  loaderAnswers_.emplace_back(adLoader->OnUnifiedNativeAdLoaded, this, &AdMobNativeView::AdLoader_OnUnifiedNativeAdLoaded);
  loaderAnswers_.emplace_back(adLoader->OnAdFailedToLoad, this, &AdMobNativeView::AdLoader_OnAdFailedToLoad);
  adLoader->LoadAd(AdMobFactory::GetAdRequest());
}

void AdMobNativeView::AdLoader_OnUnifiedNativeAdLoaded(AdLoader*, const UnifiedNativeAdEventArgs& args) {
  GameAn::LogEvent("ad_native_splash_impression");
  // Stored before BindAdView, because Bind and Reg return early without an ad. Listeners of
  // EventLoadEnd therefore find the layout already filled.
  nativeAd = args.nativeAd;
  BindAdView();
  EventLoadEnd.Invoke(true);
}

void AdMobNativeView::AdLoader_OnAdFailedToLoad(AdLoader*, const AdFailedToLoadEventArgs&) { EventLoadEnd.Invoke(false); }

void AdMobNativeView::BindAdView() {
  Bind();
  if (GameObject* c = content.get()) c->SetActive(true);
  Reg();
  PlayIn();
}

void AdMobNativeView::Bind() {
  if (!nativeAd) return;
  // A missing Image is skipped, but a missing texture still sets a null sprite, so the image does
  // not keep the picture it had before.
  auto show = [](Ref<Image>& image, const sdk::admob::NativeAdTexturePtr& texture) {
    Image* i = image.get();
    if (!i) return;
    i->SetSprite(CreateSprite(texture));
    i->SetPreserveAspect(true);
  };
  show(adChoicesLogo, nativeAd->GetAdChoicesLogoTexture());
  show(iconTexture, nativeAd->GetIconTexture());
  auto images = nativeAd->GetImageTextures();
  show(imageTexture, images.empty() ? nullptr : images[0]);
  if (Text* t = headlineText.get()) t->SetText(nativeAd->GetHeadlineText());
  if (Text* t = bodyText.get()) t->SetText(nativeAd->GetBodyText());
  if (Text* t = callToActionText.get()) t->SetText(nativeAd->GetCallToActionText());
}

UiSpritePtr AdMobNativeView::CreateSprite(const sdk::admob::NativeAdTexturePtr& texture) {
  if (!texture || texture->width <= 0 || texture->height <= 0) return nullptr;
  auto sprite = std::make_shared<UiSprite>();
  sprite->name = "native ad asset";
  sprite->texture = std::make_shared<Texture>(texture->width, texture->height, texture->rgba);
  // The rectangle is in texture pixels: a 128 by 64 texture gives 0, 0, 128, 64.
  sprite->rect = Rect{0, 0, static_cast<float>(texture->width), static_cast<float>(texture->height)};
  return sprite;
}

void AdMobNativeView::Reg() {
  if (!nativeAd) return;
  auto objectOf = [](auto& ref) -> GameObject* { return ref.get() ? &ref.get()->gameObject() : nullptr; };
  nativeAd->RegisterAdChoicesLogoGameObject(objectOf(adChoicesLogo));
  nativeAd->RegisterIconImageGameObject(objectOf(iconTexture));
  nativeAd->RegisterImageGameObjects({objectOf(imageTexture)});
  nativeAd->RegisterHeadlineTextGameObject(objectOf(headlineText));
  nativeAd->RegisterBodyTextGameObject(objectOf(bodyText));
  GameObject* cta = objectOf(callToActionText);
  // The object around the label is registered, not the label itself; without a label or a parent,
  // null is passed.
  Transform* ctaParent = cta ? cta->transform().parent() : nullptr;
  nativeAd->RegisterCallToActionGameObject(ctaParent ? &ctaParent->gameObject() : nullptr);
}

void AdMobNativeView::PlayIn() {
  if (CanvasGroup* group = adViewGroup.get()) {
    group->alpha = 0;
    Ref<CanvasGroup> g(group);
    // The step function looks the group up through its Ref each time, so a group that has gone is
    // skipped.
    Tween::Float(0, 1, 1.0f, [g](float a) {
      if (CanvasGroup* c = g.get()) c->alpha = a;
    }).SetLink(group->gameObject());
  }
  if (RectTransform* offset = adViewOffset.get()) {
    Ref<RectTransform> r(offset);
    Tween::Float(static_cast<float>(Screen::height()), 0, 1.0f, [r](float v) {
      if (RectTransform* t = r.get()) {
        // Both offsets get the same y, so the rectangle moves without changing height. On a screen
        // 1920 high they start at -1920 and end at 0.
        t->SetOffsetMin({0, -v});
        t->SetOffsetMax({0, -v});
      }
    }).SetLink(offset->gameObject());
  }
}

void AdMobNativeView::ButtonClose_OnClick() { EventClose.Invoke(); }
void AdMobNativeView::TimeoutClose_EventTimeout() { EventClose.Invoke(); }

void AdMobNativeView::OnDisable() {
  // Without this return, a second disable would overwrite the parked loader with null and release
  // it early.
  if (!adLoader) return;
  loaderAnswers_.clear();
  // Disabling often happens inside the loader's own callback (a failed load begins the game):
  // the loader is let go once that callback has returned, not under its feet.
  retiredLoader_ = std::move(adLoader);
  adLoader = nullptr;
}

}  // namespace hl
