/*
 * Runs a banner's life on the simulated network: a load draws its answer, a filled answer puts a
 * creative into the overlay and arms a timer, and the timer loads again while the banner is
 * visible. The state sits in a shared Impl that queued callbacks and overlay hooks hold weakly.
 * Two counters sort out late arrivals: generation for loads and timers, creative for impressions.
 * PutOnScreen is the one way onto the screen, so a fill and Show may come in either order.
 */
#include "sdk/admob/banner_view.h"

#include "sdk/admob/ad_overlay.h"
#include "sdk/admob/network.h"

namespace hl::sdk::admob {

struct BannerView::Impl : internal::CallbackTarget {
  BannerView* owner = nullptr;
  std::string adUnitId;
  AdSize size;
  AdPosition position = AdPosition::Bottom;
  bool destroyed = false;
  // Kept apart from loaded, so a Hide before the first fill holds that creative back until Show.
  bool hidden = false;
  bool loaded = false;
  uint64_t generation = 0;  // a newer load or Destroy makes older answers stale
  uint64_t creative = 0;    // serial of the loaded creative
  bool opened = false;          // the loaded creative's impression was reported
  bool openingPending = false;  // ... or is on its way
  uint64_t overlayId = 0;   // on screen when non-zero

  Event<BannerView*, const EventArgs&> onAdLoaded;
  Event<BannerView*, const AdFailedToLoadEventArgs&> onAdFailedToLoad;
  Event<BannerView*, const EventArgs&> onAdOpening;
  Event<BannerView*, const EventArgs&> onAdClosed;
  Event<BannerView*, const EventArgs&> onAdLeavingApplication;
};

namespace {

using Impl = BannerView::Impl;
using internal::PostClientCallback;

// Clearing the id makes a second call harmless and lets PutOnScreen add a new entry, which it
// refuses while the id is non-zero.
void TakeOffScreen(Impl& i) {
  if (i.overlayId) AdOverlay::Main().Remove(i.overlayId);
  i.overlayId = 0;
}

void PutOnScreen(const std::shared_ptr<Impl>& impl) {
  Impl& i = *impl;
  if (i.overlayId || !i.loaded || i.hidden || i.destroyed) return;
  ShownCreative c;
  c.kind = CreativeKind::Banner;
  c.adUnitId = i.adUnitId;
  c.headline = "Test banner";
  c.size = i.size;
  c.position = i.position;
  std::weak_ptr<Impl> weak = impl;
  AdOverlay::Hooks hooks;
  hooks.onClick = [weak] {
    if (auto self = weak.lock())
      PostClientCallback(self, 0, [](Impl& b) { b.onAdLeavingApplication.Invoke(b.owner, EventArgs{}); });
  };
  i.overlayId = AdOverlay::Main().Add(std::move(c), std::move(hooks));
  if (!i.opened && !i.openingPending) {
    // The impression: the first time this creative is on screen at delivery. Hidden again
    // before that, it waits for the next time it is shown.
    i.openingPending = true;
    // Both the creative and its visibility can change before delivery. If creative 1 has been
    // replaced by 2, the flags now belong to 2 and the answer for 1 must leave them alone. If the
    // banner was only hidden, overlayId is 0: the pending flag clears, opened stays false, and the
    // next Show posts the impression again.
    const uint64_t creative = i.creative;
    PostClientCallback(
        impl, 0,
        [creative](Impl& b) {
          if (b.creative != creative) return false;
          b.openingPending = false;
          if (!b.overlayId) return false;
          b.opened = true;
          return true;
        },
        [](Impl& b) { b.onAdOpening.Invoke(b.owner, EventArgs{}); });
  }
}

void ScheduleRefresh(const std::shared_ptr<Impl>& impl);

void StartLoad(const std::shared_ptr<Impl>& impl) {
  Impl& i = *impl;
  // Raising the generation first cancels the refresh timer and any answer still under way, even
  // when the network never answers this load.
  const uint64_t generation = ++i.generation;
  auto draw = internal::Network::Get().DrawLoad();
  if (!draw.answers) return;
  std::weak_ptr<Impl> weak = impl;
  const bool filled = draw.filled;
  PostClientCallback(
      impl, draw.latency,
      [weak, generation, filled](Impl& b) {
        if (b.generation != generation) return false;  // a newer load took over
        if (!filled) return true;                      // an old creative stays up
        // The calls below need a shared pointer, while this function is handed a plain reference.
        // PutOnScreen must follow the flag resets and TakeOffScreen, or it would return early or
        // post no impression. The opening callback it posts waits for the next tick, so OnAdLoaded
        // is heard first.
        auto self = weak.lock();
        b.loaded = true;
        ++b.creative;
        b.opened = b.openingPending = false;
        // The new creative replaces the old one on screen.
        TakeOffScreen(b);
        PutOnScreen(self);
        ScheduleRefresh(self);
        return true;
      },
      [filled](Impl& b) {
        if (filled)
          b.onAdLoaded.Invoke(b.owner, EventArgs{});
        else
          b.onAdFailedToLoad.Invoke(b.owner, AdFailedToLoadEventArgs{{kErrorNoFill, "No fill."}});
      });
}

// With a period of 30 seconds, a banner found hidden when the timer fires is checked again 30
// seconds later; shown 5 seconds into that wait, it refreshes after 25 more. A period of zero or
// less turns refreshing off.
void ScheduleRefresh(const std::shared_ptr<Impl>& impl) {
  const double every = internal::Network::Get().settings().bannerRefreshSeconds;
  if (every <= 0) return;
  std::weak_ptr<Impl> weak = impl;
  const uint64_t generation = impl->generation;
  internal::Network::Get().PostTimer(impl, every, [weak, generation] {
    auto self = weak.lock();
    // PostTimer does not look at destroyed as PostClientCallback does, so the timer tests it
    // itself.
    if (!self || self->destroyed || self->generation != generation) return;
    if (self->overlayId)
      StartLoad(self);
    else
      ScheduleRefresh(self);  // refreshes wait while the banner is hidden
  });
}

}  // namespace

BannerView::BannerView(std::string adUnitId, AdSize size, AdPosition position)
    : impl_(std::make_shared<Impl>()),
      OnAdLoaded(impl_->onAdLoaded),
      OnAdFailedToLoad(impl_->onAdFailedToLoad),
      OnAdOpening(impl_->onAdOpening),
      OnAdClosed(impl_->onAdClosed),
      OnAdLeavingApplication(impl_->onAdLeavingApplication) {
  impl_->owner = this;
  impl_->adUnitId = std::move(adUnitId);
  impl_->size = size;
  impl_->position = position;
}

BannerView::~BannerView() {
  Destroy();
  impl_->owner = nullptr;
}

void BannerView::LoadAd(const AdRequest& /*request*/) {
  if (impl_->destroyed) return;
  StartLoad(impl_);
}

void BannerView::Show() {
  if (impl_->destroyed) return;
  impl_->hidden = false;
  PutOnScreen(impl_);
}

// The loaded creative is kept, so Show can bring it back without a new load.
void BannerView::Hide() {
  if (impl_->destroyed) return;
  impl_->hidden = true;
  TakeOffScreen(*impl_);
}

void BannerView::Destroy() {
  if (impl_->destroyed) return;
  TakeOffScreen(*impl_);
  impl_->destroyed = true;
  ++impl_->generation;
}

const std::string& BannerView::adUnitId() const { return impl_->adUnitId; }
AdSize BannerView::size() const { return impl_->size; }
AdPosition BannerView::position() const { return impl_->position; }
bool BannerView::IsLoaded() const { return impl_->loaded && !impl_->destroyed; }
bool BannerView::IsOnScreen() const { return impl_->overlayId != 0; }

}  // namespace hl::sdk::admob
