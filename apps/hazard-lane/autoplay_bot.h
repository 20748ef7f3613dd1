#pragma once
// The autoplay bot: drives the game through the same scripted pointer a test uses. It taps
// through the start, level-complete and fail screens, and while driving holds the screen,
// releasing when a hazard ahead would reach the car's path as it arrives.
namespace hl {

class AutoplayBot {
 public:
  // Sets this frame's scripted pointer; call in the input phase, before the frame's updates.
  void Drive();
  int taps() const { return taps_; }

 private:
  bool wantsTap() const;
  bool shouldHold();
  bool held_ = false;
  int tapCooldown_ = 0;
  int taps_ = 0;
};

}  // namespace hl
