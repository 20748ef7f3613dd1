/*
 * Keeps the list of ads on screen and decides what taps and time do to them. Creatives and their
 * hooks sit in two parallel lists that must change together, banners first and full-screen ads
 * after them, so the end of the list is the top. Add returns an id because positions shift as ads
 * come and go. HandleTap and Tick call back through the hooks, and a closing ad is erased before
 * its hook runs. After each change to the list, SyncCover brings the app's pause in line.
 */
#include "sdk/admob/ad_overlay.h"

#include <algorithm>

#include "sdk/admob/network.h"

namespace hl::sdk::admob {
namespace {
// Pixels per dp: the screen as a phone 360 dp wide and at least 640 dp tall, so a banner stays
// a phone's strip (50 dp of 640, under a tenth of the height) on any shape of screen.
float Density(float screenW, float screenH) { return std::min(screenW / 360.0f, screenH / 640.0f); }

bool AtBottom(AdPosition p) { return p == AdPosition::Bottom || p == AdPosition::BottomLeft || p == AdPosition::BottomRight; }
}  // namespace

AdOverlay& AdOverlay::Main() {
  static auto* overlay = new AdOverlay;
  return *overlay;
}

void AdOverlay::SyncCover() {
  // A second full-screen ad shares the first one's cover, which is released only when none is
  // left.
  if (HasFullScreen() && !cover_) cover_ = std::make_unique<AppLifecycle::Cover>();
  if (!HasFullScreen()) cover_.reset();
}

bool AdOverlay::HasFullScreen() const {
  return std::any_of(creatives_.begin(), creatives_.end(), [](auto& c) { return c.kind != CreativeKind::Banner; });
}

ScreenRect AdOverlay::BannerRect(const ShownCreative& banner, float screenW, float screenH) {
  const float d = Density(screenW, screenH);
  ScreenRect r;
  // On a 1080 × 1920 screen the density is 3, so a 320 × 50 dp banner is 960 × 150 pixels, and at
  // the bottom its corner is at x 60, y 1770.
  r.width = std::min(screenW, banner.size.width * d);
  r.height = std::min(screenH, banner.size.height * d);
  const float left = 0, centreX = (screenW - r.width) / 2, right = screenW - r.width;
  const float top = 0, centreY = (screenH - r.height) / 2, bottom = screenH - r.height;
  switch (banner.position) {
    case AdPosition::Top: r.x = centreX; r.y = top; break;
    case AdPosition::Bottom: r.x = centreX; r.y = bottom; break;
    case AdPosition::TopLeft: r.x = left; r.y = top; break;
    case AdPosition::TopRight: r.x = right; r.y = top; break;
    case AdPosition::BottomLeft: r.x = left; r.y = bottom; break;
    case AdPosition::BottomRight: r.x = right; r.y = bottom; break;
    case AdPosition::Center: r.x = centreX; r.y = centreY; break;
  }
  return r;
}

float AdOverlay::BottomBannerHeight(float screenW, float screenH) const {
  float height = 0;
  // Banners at the bottom overlap rather than stack, so the tallest counts, not the sum.
  for (const ShownCreative& c : creatives_)
    if (c.kind == CreativeKind::Banner && AtBottom(c.position)) height = std::max(height, BannerRect(c, screenW, screenH).height);
  return height;
}

ScreenRect AdOverlay::CloseButtonRect(float screenW, float screenH) {
  const float d = Density(screenW, screenH);
  const float side = 40 * d, margin = 12 * d;
  return {screenW - side - margin, margin, side, side};
}

uint64_t AdOverlay::Add(ShownCreative creative, Hooks hooks) {
  creative.id = ++nextId_;
  const uint64_t id = creative.id;
  if (creative.kind == CreativeKind::Banner) {
    // Banners stay under every full-screen ad.
    auto firstFull = std::find_if(creatives_.begin(), creatives_.end(),
                                  [](auto& c) { return c.kind != CreativeKind::Banner; });
    // Kept as an index because hooks_ needs the same place; with no full-screen ad it equals the
    // size and the banner is appended.
    size_t at = static_cast<size_t>(firstFull - creatives_.begin());
    creatives_.insert(creatives_.begin() + at, std::move(creative));
    hooks_.insert(hooks_.begin() + at, std::move(hooks));
  } else {
    creatives_.push_back(std::move(creative));
    hooks_.push_back(std::move(hooks));
  }
  SyncCover();
  return id;
}

// Unlike Close, this calls no onClose; an unknown id changes nothing.
void AdOverlay::Remove(uint64_t id) {
  for (size_t i = 0; i < creatives_.size(); ++i)
    if (creatives_[i].id == id) {
      creatives_.erase(creatives_.begin() + i);
      hooks_.erase(hooks_.begin() + i);
      SyncCover();
      return;
    }
}

const ShownCreative* AdOverlay::Find(uint64_t id) const {
  for (auto& c : creatives_)
    if (c.id == id) return &c;
  return nullptr;
}

void AdOverlay::Close(size_t index) {
  // Moved out first, because the erase destroys the entry's hooks. The call comes last, when lists
  // and cover agree again, so the hook may add or remove ads.
  auto onClose = std::move(hooks_[index].onClose);
  creatives_.erase(creatives_.begin() + index);
  hooks_.erase(hooks_.begin() + index);
  SyncCover();
  if (onClose) onClose();
}

bool AdOverlay::HandleTap(float x, float y, float screenW, float screenH) {
  for (size_t i = creatives_.size(); i-- > 0;) {
    ShownCreative& c = creatives_[i];
    if (c.kind == CreativeKind::Banner) continue;
    if (c.closeButtonVisible && CloseButtonRect(screenW, screenH).Contains(x, y)) {
      Close(i);
    } else if (c.kind == CreativeKind::Interstitial) {
      // Called through a copy, which outlives the entry if the click removes the ad.
      if (auto onClick = hooks_[i].onClick) onClick();
    }
    return true;  // the topmost full-screen ad takes every tap
  }
  for (size_t i = creatives_.size(); i-- > 0;) {
    if (creatives_[i].kind != CreativeKind::Banner) continue;
    if (BannerRect(creatives_[i], screenW, screenH).Contains(x, y)) {
      if (auto onClick = hooks_[i].onClick) onClick();
      return true;
    }
  }
  return false;
}

void AdOverlay::Tick(double dt) {
  const TestNetworkSettings& s = internal::Network::Get().settings();
  // Collect first: the hooks may add or remove creatives.
  std::vector<uint64_t> rewards, closes;
  for (ShownCreative& c : creatives_) {
    c.shownFor += dt;
    // Stands before the grant below, so this time starts counting in the tick after the reward.
    if (c.kind == CreativeKind::Rewarded && c.rewardGranted) c.sinceReward += dt;
    if (c.kind == CreativeKind::Rewarded && !c.rewardGranted) {
      c.countdownRemaining = std::max(0.0, c.countdownRemaining - dt);
      if (c.countdownRemaining <= 0) {
        c.rewardGranted = true;
        c.closeButtonVisible = true;
        rewards.push_back(c.id);
      }
    }
    if (!s.autoCloseFullScreen) continue;
    // The tiny tolerance absorbs rounding in the summed ticks, which could otherwise delay the
    // close by a tick.
    if (c.kind == CreativeKind::Interstitial && c.shownFor >= s.interstitialAutoCloseSeconds - 1e-9) closes.push_back(c.id);
    if (c.kind == CreativeKind::Rewarded && c.rewardGranted && c.sinceReward >= s.rewardedAutoCloseSeconds - 1e-9)
      closes.push_back(c.id);
  }
  for (uint64_t id : rewards) {
    // Looked up again by id, since an earlier hook may have shifted or removed entries.
    for (size_t i = 0; i < creatives_.size(); ++i)
      if (creatives_[i].id == id) {
        if (auto onReward = hooks_[i].onReward) onReward();
        break;
      }
  }
  // Closes come after rewards, so an ad due for both in one tick pays out before it goes.
  for (uint64_t id : closes) {
    for (size_t i = 0; i < creatives_.size(); ++i)
      if (creatives_[i].id == id) {
        Close(i);
        break;
      }
  }
}

// Drops every ad without calling its hooks, and ids start from 1 again.
void AdOverlay::Reset() {
  creatives_.clear();
  hooks_.clear();
  nextId_ = 0;
  SyncCover();
}

}  // namespace hl::sdk::admob
