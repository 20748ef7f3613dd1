#pragma once
// The reward screens' pictures as UI sprites, each on its own baked texture: the calendar's card
// backgrounds ("RewardClaim", "RewardUnclaim"), the human skins' badges ("HumanSkinDisplays/19"
// ... "/27") and the rest under "UI/Rewards/". Added once, before the screens first show them.
namespace hl {

class RewardSprites {
 public:
  static void Ensure();
};

}  // namespace hl
