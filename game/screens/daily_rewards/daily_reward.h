#pragma once
// The calendar's reward record: what one day of the login calendar pays and shows.
// (The chest has records of the same names in namespace hl; these are the calendar's own.)
#include <cstdint>
#include <string>
#include <string_view>

namespace GameModule::Retention {

enum class RewardType : int32_t { Coin = 0, CarSkin = 1, HumanSkin = 2, Decoration = 3 };

// The member name as the player sees it ("CarSkin").
std::string_view RewardTypeName(RewardType type);

struct Reward {
  RewardType unit = RewardType::Coin;
  int rewardNum = 0;  // coins for Coin; shown on the card; ignored when paying skins and decorations
  std::string sprite;  // the picture: a sprite of the UI atlas
};

}  // namespace GameModule::Retention
