#pragma once
// What the AdMob client has on screen, as a model the renderer draws and taps are routed to:
// banner strips, and full-screen interstitial and rewarded ads above the game.
//
//  - A banner is a strip of its ad size at its position (the standard banner at the bottom).
//  - An interstitial covers the screen and has a close button from the start.
//  - A rewarded ad covers the screen with a countdown; when it runs out the reward is granted
//    and the close button appears.
//  - Every creative carries the label "Test Ad".
// Headless runs (TestNetworkSettings::autoCloseFullScreen) close full-screen ads by
// themselves, so the bot and the tests go on.
//
// While a full-screen ad is up the app is paused (AppLifecycle cover); the overlay itself runs
// on the platform's clock.
//
// Geometry is in screen pixels, origin at the top left, y down; sizes are in dp of a phone
// screen 360 dp wide and at least 640 dp tall (a standard banner is 320 × 50 dp).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/app_lifecycle.h"
#include "sdk/admob/ad_types.h"

namespace hl::sdk::admob {

enum class CreativeKind { Banner, Interstitial, Rewarded };

struct ScreenRect {
  float x = 0, y = 0, width = 0, height = 0;
  bool Contains(float px, float py) const { return px >= x && px < x + width && py >= y && py < y + height; }
};

struct ShownCreative {
  uint64_t id = 0;
  CreativeKind kind = CreativeKind::Banner;
  std::string adUnitId;
  std::string label = "Test Ad";
  std::string headline;          // the creative's own line of text
  AdSize size;                   // banners
  AdPosition position = AdPosition::Bottom;
  double shownFor = 0;           // seconds on screen
  double countdownRemaining = 0; // rewarded: seconds until the reward
  bool rewardGranted = false;
  double sinceReward = 0;        // rewarded: seconds since the reward was granted
  bool closeButtonVisible = false;
};

class AdOverlay {
 public:
  static AdOverlay& Main();

  // What is on screen, in drawing order: banners, then full-screen ads (the last on top).
  const std::vector<ShownCreative>& Creatives() const { return creatives_; }
  bool HasFullScreen() const;

  // Routes a tap. A full-screen ad takes every tap: its close button (when shown) closes it;
  // elsewhere on an interstitial it counts as a click-through. A tap on a banner is a
  // click-through. Returns whether an ad took the tap (the game should then ignore it).
  bool HandleTap(float x, float y, float screenW, float screenH);

  static ScreenRect BannerRect(const ShownCreative& banner, float screenW, float screenH);
  // The height of the banners shown at the bottom (0: none): what the game's UI keeps clear of.
  float BottomBannerHeight(float screenW, float screenH) const;
  static ScreenRect CloseButtonRect(float screenW, float screenH);

  // Client use: what the overlay tells the ad object that put a creative up. The hooks are
  // called outside the overlay's own loops and may remove creatives.
  struct Hooks {
    std::function<void()> onClose;     // close button or auto-close; the creative is already gone
    std::function<void()> onClick;     // click-through
    std::function<void()> onReward;    // rewarded countdown ran out
  };
  uint64_t Add(ShownCreative creative, Hooks hooks);
  void Remove(uint64_t id);
  const ShownCreative* Find(uint64_t id) const;

  // Runs countdowns and auto-closes (called by TickClients).
  void Tick(double dt);
  void Reset();

 private:
  void Close(size_t index);
  // A full-screen ad covers the game the way the ad's own activity does on a phone: the game
  // is paused while one is up, whatever takes it away (closed, or its ad object destroyed).
  void SyncCover();
  std::unique_ptr<AppLifecycle::Cover> cover_;

  std::vector<ShownCreative> creatives_;
  std::vector<Hooks> hooks_;  // parallel to creatives_
  uint64_t nextId_ = 0;
};

}  // namespace hl::sdk::admob
