#pragma once
// RewardedAdScreen: what a screen that pays for rewarded ads holds while it is shown — its
// subscription to GameAd::EventUserRewardReceived, from its OnEnable (Listen) to its OnDisable
// (StopListening). Holding one is what makes a screen one that pays for an ad, so the rule that
// only one such screen is up at a time (AnyShown) needs no list of screen names: a new screen
// that pays for ads is counted the moment it listens.
#include <vector>

#include "engine/events/event.h"
#include "game/ads/mediation/game_ad.h"

namespace hl {

class RewardedAdScreen {
 public:
  RewardedAdScreen() = default;
  // A copy (in a template copy of its screen) is not listening: its screen listens for itself.
  RewardedAdScreen(const RewardedAdScreen&) {}
  RewardedAdScreen& operator=(const RewardedAdScreen&) { return *this; }
  ~RewardedAdScreen() { StopListening(); }

  // screen->pay() on every earned reward until StopListening (or the holder's end).
  template <class C>
  void Listen(C* screen, void (C::*pay)()) {
    StopListening();
    reward_ = ScopedSubscription(GameAd::EventUserRewardReceived, screen, pay);
    Listening().push_back(this);
  }
  void StopListening();
  bool listening() const;

  // Whether a screen that pays for a rewarded ad is shown (listening) now.
  static bool AnyShown();

 private:
  static std::vector<const RewardedAdScreen*>& Listening();
  ScopedSubscription reward_;
};

}  // namespace hl
