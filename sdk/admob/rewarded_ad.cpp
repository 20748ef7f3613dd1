#include "sdk/admob/rewarded_ad.h"

#include "sdk/admob/ad_overlay.h"
#include "sdk/admob/network.h"

namespace hl::sdk::admob {

namespace {
enum class RewardedState { Empty, Loading, Loaded, Showing, Used };
}  // namespace

struct RewardedAd::Impl : internal::CallbackTarget {
  RewardedAd* owner = nullptr;
  std::string adUnitId;
  RewardedState state = RewardedState::Empty;
  bool destroyed = false;
  uint64_t generation = 0;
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
  impl_->owner = nullptr;
}

void RewardedAd::LoadAd(const AdRequest& /*request*/) {
  Impl& i = *impl_;
  if (i.destroyed || i.state == RewardedState::Showing || i.state == RewardedState::Used) return;
  i.state = RewardedState::Loading;
  const uint64_t generation = ++i.generation;
  auto draw = internal::Network::Get().DrawLoad();
  if (!draw.answers) return;
  const bool filled = draw.filled;
  PostClientCallback(
      impl_, draw.latency,
      [generation, filled](Impl& ad) {
        if (ad.generation != generation || ad.state != RewardedState::Loading) return false;
        ad.state = filled ? RewardedState::Loaded : RewardedState::Empty;
        return true;
      },
      [filled](Impl& ad) {
        if (filled)
          ad.onAdLoaded.Invoke(ad.owner, EventArgs{});
        else
          ad.onAdFailedToLoad.Invoke(ad.owner, AdErrorEventArgs{{kErrorNoFill, "No fill."}});
      });
}

bool RewardedAd::IsLoaded() const { return !impl_->destroyed && impl_->state == RewardedState::Loaded; }

void RewardedAd::Show() {
  Impl& i = *impl_;
  if (i.destroyed) return;
  if (i.state != RewardedState::Loaded) {
    bool used = i.state == RewardedState::Showing || i.state == RewardedState::Used;
    PostFailedToShow(impl_, used ? AdError{kErrorAdAlreadyUsed, "The ad has already been shown."}
                                 : AdError{kErrorAdNotReady, "The ad is not ready."});
    return;
  }
  if (internal::Network::Get().settings().fault == NetworkFault::FailToShow) {
    i.state = RewardedState::Used;
    PostFailedToShow(impl_, AdError{kErrorInternal, "The ad could not be presented."});
    return;
  }
  i.state = RewardedState::Showing;
  ShownCreative c;
  c.kind = CreativeKind::Rewarded;
  c.adUnitId = i.adUnitId;
  c.headline = "Test rewarded ad";
  c.countdownRemaining = internal::Network::Get().settings().rewardedCountdownSeconds;
  std::weak_ptr<Impl> weak = impl_;
  AdOverlay::Hooks hooks;
  hooks.onReward = [weak] {
    auto self = weak.lock();
    if (!self || self->destroyed) return;
    PostClientCallback(self, 0, [](Impl& ad) { ad.onUserEarnedReward.Invoke(ad.owner, kTestReward); });
  };
  hooks.onClose = [weak] {
    auto self = weak.lock();
    if (!self || self->destroyed) return;
    self->overlayId = 0;
    self->state = RewardedState::Used;
    PostClientCallback(self, 0, [](Impl& ad) { ad.onAdClosed.Invoke(ad.owner, EventArgs{}); });
  };
  i.overlayId = AdOverlay::Main().Add(std::move(c), std::move(hooks));
  PostClientCallback(impl_, 0, [](Impl& ad) { ad.onAdOpening.Invoke(ad.owner, EventArgs{}); });
}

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
