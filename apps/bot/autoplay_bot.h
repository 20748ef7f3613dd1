#pragma once
// The autoplay bot: plays through the same scripted pointer a finger uses. On the screens it
// taps buttons where they are drawn (the UI's pointer routing decides what a tap hits): the
// tap-to-start area, the five-times claim when an ad is ready or else the plain claim, the
// revive when offered (otherwise it lets the countdown restart the level). While driving it
// holds the screen, releasing when a hazard ahead would reach the car's path as it arrives —
// except for the share of hazards it was told to drive into (--bot-errors). The reward screens
// are played first when they are up (reward_screens_bot.h).
#include <cstdint>
#include <memory>

#include "apps/bot/bot_mistakes.h"
#include "apps/bot/customize_shopper.h"
#include "apps/bot/reward_screens_bot.h"
#include "engine/base/math.h"
#include "engine/scene/object.h"

namespace hl {

class GameObject;

class AutoplayBot {
 public:
  explicit AutoplayBot(double errorRate = 0, uint64_t seed = 0) : mistakes_(errorRate, seed) {}

  // Sets this frame's scripted pointer; call in the input phase, before the UI routes it.
  void Drive();
  // While a full-screen ad covers the paused game and does not close by itself (in a window),
  // looks at it for a moment and then taps its close button once that shows; call before the
  // taps are routed to the ad. Screen size in the ad overlay's pixels.
  void CloseCoveringAd(float screenW, float screenH);
  int taps() const { return taps_; }

 private:
  // The button or area the bot wants to tap now, or null.
  GameObject* TapTarget() const;
  // The launch splash's native ad: looked at for a few seconds, then closed with its button.
  // True while the bot is busy with it (nothing else to do this frame).
  bool HandleLaunchAd();
  bool shouldHold();
  bool held_ = false;
  bool tapping_ = false;  // pressed last frame on a tap: release now
  Vector2 tapAt_{0, 0};
  int tapCooldown_ = 0;
  const GameObject* seen_ = nullptr;  // the tap target of the last frames, and for how long
  int seenFrames_ = 0;
  int taps_ = 0;
  BotMistakes mistakes_;
  CustomizeShopper shopper_;  // visits the customize screen when something there is affordable
  RewardScreensBot rewardScreens_;
  int launchAdFrames_ = 0;
  // The splash's holder; while there is none it is looked for again every so many frames (a
  // search walks the whole scene).
  Ref<GameObject> launchAd_;
  int launchAdSearchIn_ = 0;
  uint64_t launchAdSearchedAt_ = UINT64_MAX;  // GameObject::treeAdditions() at the last search
  bool closeTapPressed_ = false;
};

}  // namespace hl
