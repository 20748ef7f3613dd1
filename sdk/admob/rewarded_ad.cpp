/*
 * Runs a rewarded ad from load to close as a state machine kept in a shared Impl. LoadAd hands the
 * Impl to the common full-screen loader, Show puts a creative on the overlay once the state is
 * Loaded, and the overlay's hooks bring the reward and the close back. Events are queued through
 * PostClientCallback instead of being raised inside these calls. Destroy is final: the object
 * cannot be shown afterwards.
 */
#include "sdk/admob/rewarded_ad.h"

#include "sdk/admob/ad_overlay.h"
#include "sdk/admob/network.h"

namespace hl::sdk::admob {

using internal::FullScreenState;

struct RewardedAd::Impl : internal::CallbackTarget {
  RewardedAd* owner = nullptr;
  std::string adUnitId;
  FullScreenState state = FullScreenState::Empty;
  bool destroyed = false;
  uint64_t generation = 0;
  // Id of the creative on the overlay, 0 while none is up; Destroy removes only a non-zero one.
  uint64_t overlayId = 0;

  Event<RewardedAd*, const EventArgs&> onAdLoaded;
  Event<RewardedAd*, const AdErrorEventArgs&> onAdFailedToLoad;
  Event<RewardedAd*, const EventArgs&> onAdOpening;
  Event<RewardedAd*, const AdErrorEventArgs&> onAdFailedToShow;
  Event<RewardedAd*, const Reward&> onUserEarnedReward;
  Event<RewardedAd*, const EventArgs&> onAdClosed;
};

namespace {

using Impl = RewardedAd::Impl;

const Reward kTestReward{"Reward", 10};

using internal::PostClientCallback;

void PostFailedToShow(const std::shared_ptr<Impl>& impl, AdError error) {
  PostClientCallback(impl, 0, [error](Impl& ad) { ad.onAdFailedToShow.Invoke(ad.owner, AdErrorEventArgs{error}); });
}

}  // namespace

RewardedAd::RewardedAd(std::string adUnitId)
    : impl_(std::make_shared<Impl>()),
      OnAdLoaded(impl_->onAdLoaded),
      OnAdFailedToLoad(impl_->onAdFailedToLoad),
      OnAdOpening(impl_->onAdOpening),
      OnAdFailedToShow(impl_->onAdFailedToShow),
      OnUserEarnedReward(impl_->onUserEarnedReward),
      OnAdClosed(impl_->onAdClosed) {
  impl_->owner = this;
  impl_->adUnitId = std::move(adUnitId);
}

RewardedAd::~RewardedAd() {
  Destroy();
  // The Impl is shared and may outlive this object, so the back pointer is cleared rather than
  // left dangling.
  impl_->owner = nullptr;
}

void RewardedAd::LoadAd(const AdRequest& /*request*/) { internal::StartFullScreenLoad<AdErrorEventArgs>(impl_); }

bool RewardedAd::IsLoaded() const { return !impl_->destroyed && impl_->state == FullScreenState::Loaded; }

void RewardedAd::Show() {
  Impl& i = *impl_;
  if (i.destroyed) return;
  if (i.state != FullScreenState::Loaded) {
    // The error depends on how far the ad got: a second Show while the first is still up reports
    // kErrorAdAlreadyUsed, a Show before the load has finished reports kErrorAdNotReady.
    bool used = i.state == FullScreenState::Showing || i.state == FullScreenState::Used;
    PostFailedToShow(impl_, used ? AdError{kErrorAdAlreadyUsed, "The ad has already been shown."}
                                 : AdError{kErrorAdNotReady, "The ad is not ready."});
    return;
  }
  if (internal::Network::Get().settings().fault == NetworkFault::FailToShow) {
    // A failed presentation uses the ad up, so the next Show reports "already shown" rather than
    // this error again.
    i.state = FullScreenState::Used;
    PostFailedToShow(impl_, AdError{kErrorInternal, "The ad could not be presented."});
    return;
  }
  i.state = FullScreenState::Showing;
  ShownCreative c;
  c.kind = CreativeKind::Rewarded;
  c.adUnitId = i.adUnitId;
  c.headline = "Test rewarded ad";
  c.countdownRemaining = internal::Network::Get().settings().rewardedCountdownSeconds;
  // The overlay keeps the hooks, so they hold the Impl weakly and do not extend its life.
  std::weak_ptr<Impl> weak = impl_;
  AdOverlay::Hooks hooks;
  hooks.onReward = [weak] {
    auto self = weak.lock();
    if (!self || self->destroyed) return;
    PostClientCallback(self, 0, [](Impl& ad) { ad.onUserEarnedReward.Invoke(ad.owner, kTestReward); });
  };
  // The id is zeroed so that a later Destroy does not ask the overlay to remove a creative that
  // has already closed.
  hooks.onClose = [weak] {
    auto self = weak.lock();
    if (!self || self->destroyed) return;
    self->overlayId = 0;
    self->state = FullScreenState::Used;
    PostClientCallback(self, 0, [](Impl& ad) { ad.onAdClosed.Invoke(ad.owner, EventArgs{}); });
  };
  i.overlayId = AdOverlay::Main().Add(std::move(c), std::move(hooks));
  PostClientCallback(impl_, 0, [](Impl& ad) { ad.onAdOpening.Invoke(ad.owner, EventArgs{}); });
}

// A second call returns at once, which lets the destructor follow an explicit Destroy. The
// destroyed flag then silences Show, IsLoaded and both overlay hooks.
void RewardedAd::Destroy() {
  Impl& i = *impl_;
  if (i.destroyed) return;
  if (i.overlayId) AdOverlay::Main().Remove(i.overlayId);
  i.overlayId = 0;
  i.destroyed = true;
  ++i.generation;
}

const std::string& RewardedAd::adUnitId() const { return impl_->adUnitId; }
Reward RewardedAd::GetRewardItem() const { return kTestReward; }

}  // namespace hl::sdk::admob
