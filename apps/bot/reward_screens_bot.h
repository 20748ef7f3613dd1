#pragma once
// How the autoplay bot plays the reward screens: it claims the login calendar and closes it,
// turns three cards of the pick-a-chest screen and closes it, opens the bonus chest once a run
// from the start screen's chest button (watching the ad) and collects the online reward when
// it is ready. Each answer is the button to tap now; the bot taps it where it is drawn.
namespace hl {

class GameObject;

class RewardScreensBot {
 public:
  // The reward-screen button to tap now, or null when none of them wants a tap. The answer
  // stays the same until the screens change (the bot looks a few frames before it taps).
  GameObject* TapTarget();
  // Whether the bot should hold back its other taps: one of these screens covers the game and
  // has nothing to tap yet, or, once a run on a start screen, a rewarded ad that is loading gets
  // a few seconds to arrive for the bonus chest's button.
  bool Waiting() const { return waiting_; }

 private:
  // Nothing to tap yet on a screen that covers the others: no other taps either.
  GameObject* Wait() {
    waiting_ = true;
    return nullptr;
  }
  float chestShownAt_ = -1;  // when the pick-a-chest screen was first seen this showing
  float bonusShownAt_ = -1;
  float startShownAt_ = -1;
  bool waiting_ = false;
  bool chestWaitDone_ = false;      // the one wait for the chest button is over
  bool bonusChestPlayed_ = false;   // once a run is enough
};

}  // namespace hl
