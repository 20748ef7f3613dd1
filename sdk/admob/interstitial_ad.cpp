/*
 * Takes one full-screen ad from load to close as a one-way state machine. The shared load helper
 * moves it to Loaded, Show hands a creative to the overlay, and the overlay's close hook marks it
 * Used. App callbacks are posted to the network queue instead of being called directly, so
 * handlers run from a later tick and not inside Show or a hook. Impl is shared, and the hooks hold
 * it weakly.
 */
#include "sdk/admob/interstitial_ad.h"

#include "sdk/admob/ad_overlay.h"
#include "sdk/admob/network.h"

namespace hl::sdk::admob {

using internal::FullScreenState;

struct InterstitialAd::Impl : internal::CallbackTarget {
  InterstitialAd* owner = nullptr;
  std::string adUnitId;
  FullScreenState state = FullScreenState::Empty;
  bool destroyed = false;
  bool clicked = false;
  // Raised by each accepted load and by Destroy; a load's answer counts only while the number
  // still matches.
  uint64_t generation = 0;
  uint64_t overlayId = 0;

  Event<InterstitialAd*, const EventArgs&> onAdLoaded;
  Event<InterstitialAd*, const AdFailedToLoadEventArgs&> onAdFailedToLoad;
  Event<InterstitialAd*, const EventArgs&> onAdOpening;
  Event<InterstitialAd*, const EventArgs&> onAdClosed;
  Event<InterstitialAd*, const EventArgs&> onAdLeavingApplication;
};

namespace {

using Impl = InterstitialAd::Impl;
using internal::PostClientCallback;

void PostClosed(const std::shared_ptr<Impl>& impl) {
  PostClientCallback(impl, 0, [](Impl& ad) { ad.onAdClosed.Invoke(ad.owner, EventArgs{}); });
}

}  // namespace

InterstitialAd::InterstitialAd(std::string adUnitId)
    : impl_(std::make_shared<Impl>()),
      OnAdLoaded(impl_->onAdLoaded),
      OnAdFailedToLoad(impl_->onAdFailedToLoad),
      OnAdOpening(impl_->onAdOpening),
      OnAdClosed(impl_->onAdClosed),
      OnAdLeavingApplication(impl_->onAdLeavingApplication) {
  impl_->owner = this;
  impl_->adUnitId = std::move(adUnitId);
}

InterstitialAd::~InterstitialAd() {
  Destroy();
  impl_->owner = nullptr;
}

// Refused while Showing or Used. A no-fill returns the state to Empty, so the same object may try
// again; loading over a Loaded ad makes IsLoaded false until the new answer.
void InterstitialAd::LoadAd(const AdRequest& /*request*/) { internal::StartFullScreenLoad<AdFailedToLoadEventArgs>(impl_); }

bool InterstitialAd::IsLoaded() const { return !impl_->destroyed && impl_->state == FullScreenState::Loaded; }

void InterstitialAd::Show() {
  Impl& i = *impl_;
  if (i.destroyed || i.state != FullScreenState::Loaded) return;
  if (internal::Network::Get().settings().fault == NetworkFault::FailToShow) {
    // The ad is spent although nothing was shown, so calling Show again cannot post a second
    // close.
    i.state = FullScreenState::Used;
    PostClosed(impl_);
    return;
  }
  i.state = FullScreenState::Showing;
  ShownCreative c;
  c.kind = CreativeKind::Interstitial;
  c.adUnitId = i.adUnitId;
  c.headline = "Test interstitial";
  c.closeButtonVisible = true;
  std::weak_ptr<Impl> weak = impl_;
  AdOverlay::Hooks hooks;
  hooks.onClose = [weak] {
    auto self = weak.lock();
    if (!self || self->destroyed) return;
    // Zeroed so that a later Destroy does not ask the overlay to remove an entry that has already
    // closed.
    self->overlayId = 0;
    self->state = FullScreenState::Used;
    PostClosed(self);
  };
  hooks.onClick = [weak] {
    auto self = weak.lock();
    if (!self || self->destroyed || self->clicked) return;
    self->clicked = true;
    PostClientCallback(self, 0, [](Impl& ad) { ad.onAdLeavingApplication.Invoke(ad.owner, EventArgs{}); });
  };
  i.overlayId = AdOverlay::Main().Add(std::move(c), std::move(hooks));
  // Callbacks of one object never overtake each other, so the app hears of the opening before the
  // close even if the player closes the ad before the next tick.
  PostClientCallback(impl_, 0, [](Impl& ad) { ad.onAdOpening.Invoke(ad.owner, EventArgs{}); });
}

// The state keeps its last value, which is why IsLoaded and Show test destroyed as well.
void InterstitialAd::Destroy() {
  Impl& i = *impl_;
  if (i.destroyed) return;
  if (i.overlayId) AdOverlay::Main().Remove(i.overlayId);
  i.overlayId = 0;
  i.destroyed = true;
  ++i.generation;
}

const std::string& InterstitialAd::adUnitId() const { return impl_->adUnitId; }

}  // namespace hl::sdk::admob
