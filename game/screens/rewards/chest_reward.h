#pragma once
// What a chest hands out: coins, or the unlock of one skin.
// (The login calendar has records of the same names in GameModule::Retention.)
#include <cstdint>

namespace hl {

enum class RewardType : int32_t { Coin = 0, Skin = 1 };

struct Reward {
  RewardType type = RewardType::Coin;
  int num = 0;  // coins for Coin; a skin id for Skin
  bool operator==(const Reward&) const = default;
};

}  // namespace hl
