// Data-file fields of the reward features: the chest's reward pool and payer, the login calendar.
// A pool too short for an opening, or a calendar without days, is refused at load with one
// message, instead of failing at the first pick or claim.
#include <string>

#include <nlohmann/json.hpp>

#include "engine/resources/component_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/screens/rewards/bonus_chest_panel.h"
#include "game/screens/daily_rewards/daily_reward_ui.h"
#include "game/screens/daily_rewards/daily_rewards.h"
#include "game/screens/daily_rewards/daily_rewards_interface.h"
#include "game/screens/daily_rewards/integration_daily_rewards.h"
#include "game/screens/rewards/intergration_open_box_rewards.h"
#include "game/screens/rewards/online_reward.h"
#include "game/screens/rewards/open_box_interface.h"
#include "game/screens/rewards/open_box_rewards.h"
#include "engine/ui/canvas_group.h"
#include "game/screens/rewards/reward_screens_flow.h"
#include "game/screens/rewards/reward_ui_item.h"

namespace hl {

// Declared here because none of the included headers is a registration header. The definition
// below must keep the same signature.
void RegisterRewardsComponents();

namespace {

// Takes the pool as a whole or not at all: one bad entry refuses the list, and the component keeps
// the pool it had.
void ReadChestPool(FieldReader& r, std::string_view key, std::vector<Reward>& out) {
  const nlohmann::json* j = r.Raw(key);
  if (!j) return;
  // The message and the test below both use MinCoinRewards, so changing that constant keeps them
  // in step.
  const std::string expected = "a list of at least " + std::to_string(OpenBoxRewards::MinCoinRewards) +
                               " rewards { \"type\": \"Coin\" or \"Skin\", \"num\": a whole number }";
  // The array test has to come first, since size() of a JSON object counts its members and could
  // reach the minimum as well.
  if (!j->is_array() || j->size() < static_cast<size_t>(OpenBoxRewards::MinCoinRewards))
    return r.Error(key, expected);
  std::vector<Reward> pool;
  for (const auto& e : *j) {
    auto type = e.is_object() ? e.find("type") : e.end();
    auto num = e.is_object() ? e.find("num") : e.end();
    // Both fields are required here, unlike the number in the calendar below. 100 is a whole
    // number to the JSON library, but 100.0 is not and is refused.
    if (!e.is_object() || type == e.end() || !type->is_string() || num == e.end() || !num->is_number_integer())
      return r.Error(key, expected);
    Reward reward;
    // The names must match exactly, so "coin" with a small letter is refused.
    if (*type == "Coin") reward.type = RewardType::Coin;
    else if (*type == "Skin") reward.type = RewardType::Skin;
    else return r.Error(key, expected);
    reward.num = num->get<int>();
    pool.push_back(reward);
  }
  // Reached only when all entries were good. Their order and any repeats are kept as in the file.
  out = std::move(pool);
}

// Works like ReadChestPool but fills another Reward type, the one in GameModule::Retention, which
// has unit, rewardNum and sprite in place of type and num.
void ReadCalendar(FieldReader& r, std::string_view key, std::vector<GameModule::Retention::Reward>& out) {
  namespace R = GameModule::Retention;
  const nlohmann::json* j = r.Raw(key);
  if (!j) return;
  const char* expected =
      "a list of one or more days { \"unit\": \"Coin\", \"CarSkin\", \"HumanSkin\" or \"Decoration\", "
      "\"rewardNum\": a whole number, \"sprite\": a UI sprite name }";
  // One day is enough, but an empty list is refused, because a calendar must have something to
  // claim.
  if (!j->is_array() || j->empty()) return r.Error(key, expected);
  std::vector<R::Reward> days;
  for (const auto& e : *j) {
    auto unit = e.is_object() ? e.find("unit") : e.end();
    if (!e.is_object() || unit == e.end() || !unit->is_string()) return r.Error(key, expected);
    R::Reward day;
    // A flag is needed because day.unit already holds a value before the loop, so an unknown name
    // could not be told from that default.
    bool known = false;
    // Compares the text with the name RewardTypeName gives for each type, so the spelling in the
    // file follows that function. A new reward type has to be added to this list and to the
    // message above. The comma makes both assignments depend on the if.
    for (R::RewardType t : {R::RewardType::Coin, R::RewardType::CarSkin, R::RewardType::HumanSkin, R::RewardType::Decoration})
      if (*unit == R::RewardTypeName(t)) day.unit = t, known = true;
    // The entry is known to be an object by now, so it can be searched directly.
    auto num = e.find("rewardNum");
    auto sprite = e.find("sprite");
    // Only unit is required. The other two may be missing, but a wrong type is not passed over:
    // "rewardNum": "5" refuses the whole calendar.
    if (!known || (num != e.end() && !num->is_number_integer()) || (sprite != e.end() && !sprite->is_string()))
      return r.Error(key, expected);
    // A day that leaves out the number or the sprite keeps the default of R::Reward for it.
    if (num != e.end()) day.rewardNum = num->get<int>();
    if (sprite != e.end()) day.sprite = sprite->get<std::string>();
    // The days are kept in file order, so moving an entry in the file moves that reward to another
    // day.
    days.push_back(day);
  }
  out = std::move(days);
}

}  // namespace

void RegisterRewardsComponents() {
  ComponentRegistry::Register<OpenBoxRewards>("OpenBoxRewards", {
      {"coinRewardList", &OpenBoxRewards::coinRewardList, ReadChestPool},
  });
  // The type name has an extra r, "Intergration", while IntegrationDailyRewards below does not.
  // Scene files must follow each spelling as it stands.
  ComponentRegistry::Register<IntergrationOpenBoxRewards>("IntergrationOpenBoxRewards", {
      {"openBoxRewards", &IntergrationOpenBoxRewards::openBoxRewards},
  });

  using GameModule::Retention::DailyRewards;
  using GameModule::Retention::IntegrationDailyRewards;
  // The using lines let these classes be registered under their short names, so scene files write
  // "DailyRewards" without the namespace. Only rewards has a reader of its own, ReadCalendar.
  ComponentRegistry::Register<DailyRewards>("DailyRewards", {
      {"isSingleton", &DailyRewards::isSingleton},
      {"errorMessage", &DailyRewards::errorMessage},
      {"isErrorConnect", &DailyRewards::isErrorConnect},
      {"maxRetries", &DailyRewards::maxRetries},
      {"keepOpen", &DailyRewards::keepOpen},
      {"rewards", &DailyRewards::rewards, ReadCalendar},
  });
  ComponentRegistry::Register<IntegrationDailyRewards>("IntegrationDailyRewards");

  using GameModule::Retention::DailyRewardsInterface;
  // The fields of the debug panel are bound whether isDebug is set or not; the flag is just
  // another value at this point.
  ComponentRegistry::Register<DailyRewardsInterface>("DailyRewardsInterface", {
      {"panel", &DailyRewardsInterface::panel},
      {"dailyRewardTemplate", &DailyRewardsInterface::dailyRewardTemplate},
      {"isDebug", &DailyRewardsInterface::isDebug},
      {"panelDebug", &DailyRewardsInterface::panelDebug},
      {"buttonAdvanceDay", &DailyRewardsInterface::buttonAdvanceDay},
      {"buttonAdvanceHour", &DailyRewardsInterface::buttonAdvanceHour},
      {"buttonReset", &DailyRewardsInterface::buttonReset},
      {"buttonReloadScene", &DailyRewardsInterface::buttonReloadScene},
      {"panelReward", &DailyRewardsInterface::panelReward},
      {"textReward", &DailyRewardsInterface::textReward},
      {"buttonCloseReward", &DailyRewardsInterface::buttonCloseReward},
      {"imageReward", &DailyRewardsInterface::imageReward},
      {"buttonClaim", &DailyRewardsInterface::buttonClaim},
      {"buttonClose", &DailyRewardsInterface::buttonClose},
      {"buttonCloseWindow", &DailyRewardsInterface::buttonCloseWindow},
      {"textTimeDue", &DailyRewardsInterface::textTimeDue},
      {"dailyRewardsGroup", &DailyRewardsInterface::dailyRewardsGroup},
      {"scrollRect", &DailyRewardsInterface::scrollRect},
  });
  using GameModule::Retention::DailyRewardUI;
  // The template that DailyRewardsInterface names in dailyRewardTemplate is a separate field from
  // this component, so a day's texts and images are bound here and not in the table above.
  ComponentRegistry::Register<DailyRewardUI>("DailyRewardUI", {
      {"showRewardName", &DailyRewardUI::showRewardName},
      {"textDay", &DailyRewardUI::textDay},
      {"textReward", &DailyRewardUI::textReward},
      {"imageRewardBackground", &DailyRewardUI::imageRewardBackground},
      {"imageReward", &DailyRewardUI::imageReward},
      {"claimedMark", &DailyRewardUI::claimedMark},
  });

  ComponentRegistry::Register<OnlineReward>("OnlineReward", {
      {"btn_GetReward", &OnlineReward::btn_GetReward},
      {"text_CountDown", &OnlineReward::text_CountDown},
  });
  ComponentRegistry::Register<BonusChestPanel>("BonusChestPanel", {
      {"btn_Open", &BonusChestPanel::btn_Open},
      {"btn_Skip", &BonusChestPanel::btn_Skip},
      {"chestImage", &BonusChestPanel::chestImage},
      {"moneyImage", &BonusChestPanel::moneyImage},
      {"moneyText", &BonusChestPanel::moneyText},
  });
  // closeDelay is read without a range test here, unlike the times of the hazards.
  ComponentRegistry::Register<OpenBoxInterface>("OpenBoxInterface", {
      {"image_SkinDisplay", &OpenBoxInterface::image_SkinDisplay},
      {"keysParent", &OpenBoxInterface::keysParent},
      {"moneySprite", &OpenBoxInterface::moneySprite},
      {"btn_GetKeys", &OpenBoxInterface::btn_GetKeys},
      {"btn_Close", &OpenBoxInterface::btn_Close},
      {"closeDelay", &OpenBoxInterface::closeDelay},
  });
  // The button key is "mBtn", without the btn_ prefix that the neighbouring screens use.
  ComponentRegistry::Register<RewardUIItem>("RewardUIItem", {
      {"trans_Face", &RewardUIItem::trans_Face},
      {"trans_MoneySprite", &RewardUIItem::trans_MoneySprite},
      {"text_Money", &RewardUIItem::text_Money},
      {"sprite_Skin", &RewardUIItem::sprite_Skin},
      {"mBtn", &RewardUIItem::mBtn},
  });
  // onlineReward has the same name as the OnlineReward component registered above except for the
  // capital. Here it is a field of the flow, not a type name.
  ComponentRegistry::Register<RewardScreensFlow>("RewardScreensFlow", {
      {"startExtras", &RewardScreensFlow::startExtras},
      {"btn_BonusChest", &RewardScreensFlow::btn_BonusChest},
      {"onlineReward", &RewardScreensFlow::onlineReward},
  });
}

}  // namespace hl
