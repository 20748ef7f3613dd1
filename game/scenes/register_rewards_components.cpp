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

void RegisterRewardsComponents();

namespace {

void ReadChestPool(FieldReader& r, std::vector<Reward>& out) {
  const nlohmann::json* j = r.Raw("coinRewardList");
  if (!j) return;
  const std::string expected = "a list of at least " + std::to_string(OpenBoxRewards::MinCoinRewards) +
                               " rewards { \"type\": \"Coin\" or \"Skin\", \"num\": a whole number }";
  if (!j->is_array() || j->size() < static_cast<size_t>(OpenBoxRewards::MinCoinRewards))
    return r.Error("coinRewardList", expected);
  std::vector<Reward> pool;
  for (const auto& e : *j) {
    auto type = e.is_object() ? e.find("type") : e.end();
    auto num = e.is_object() ? e.find("num") : e.end();
    if (!e.is_object() || type == e.end() || !type->is_string() || num == e.end() || !num->is_number_integer())
      return r.Error("coinRewardList", expected);
    Reward reward;
    if (*type == "Coin") reward.type = RewardType::Coin;
    else if (*type == "Skin") reward.type = RewardType::Skin;
    else return r.Error("coinRewardList", expected);
    reward.num = num->get<int>();
    pool.push_back(reward);
  }
  out = std::move(pool);
}

void ReadCalendar(FieldReader& r, std::vector<GameModule::Retention::Reward>& out) {
  namespace R = GameModule::Retention;
  const nlohmann::json* j = r.Raw("rewards");
  if (!j) return;
  const char* expected =
      "a list of one or more days { \"unit\": \"Coin\", \"CarSkin\", \"HumanSkin\" or \"Decoration\", "
      "\"rewardNum\": a whole number, \"sprite\": a UI sprite name }";
  if (!j->is_array() || j->empty()) return r.Error("rewards", expected);
  std::vector<R::Reward> days;
  for (const auto& e : *j) {
    auto unit = e.is_object() ? e.find("unit") : e.end();
    if (!e.is_object() || unit == e.end() || !unit->is_string()) return r.Error("rewards", expected);
    R::Reward day;
    bool known = false;
    for (R::RewardType t : {R::RewardType::Coin, R::RewardType::CarSkin, R::RewardType::HumanSkin, R::RewardType::Decoration})
      if (*unit == R::RewardTypeName(t)) day.unit = t, known = true;
    auto num = e.find("rewardNum");
    auto sprite = e.find("sprite");
    if (!known || (num != e.end() && !num->is_number_integer()) || (sprite != e.end() && !sprite->is_string()))
      return r.Error("rewards", expected);
    if (num != e.end()) day.rewardNum = num->get<int>();
    if (sprite != e.end()) day.sprite = sprite->get<std::string>();
    days.push_back(day);
  }
  out = std::move(days);
}

}  // namespace

void RegisterRewardsComponents() {
  ComponentRegistry::Register<OpenBoxRewards>("OpenBoxRewards", [](OpenBoxRewards& c, FieldReader& r) {
    ReadChestPool(r, c.coinRewardList);
  });
  ComponentRegistry::Register<IntergrationOpenBoxRewards>(
      "IntergrationOpenBoxRewards",
      [](IntergrationOpenBoxRewards& c, FieldReader& r) { r.Read("openBoxRewards", c.openBoxRewards); });

  using GameModule::Retention::DailyRewards;
  using GameModule::Retention::IntegrationDailyRewards;
  ComponentRegistry::Register<DailyRewards>("DailyRewards", [](DailyRewards& c, FieldReader& r) {
    r.Read("isSingleton", c.isSingleton);
    r.Read("errorMessage", c.errorMessage);
    r.Read("isErrorConnect", c.isErrorConnect);
    r.Read("maxRetries", c.maxRetries);
    r.Read("keepOpen", c.keepOpen);
    ReadCalendar(r, c.rewards);
  });
  ComponentRegistry::Register<IntegrationDailyRewards>("IntegrationDailyRewards");

  using GameModule::Retention::DailyRewardsInterface;
  ComponentRegistry::Register<DailyRewardsInterface>("DailyRewardsInterface", [](DailyRewardsInterface& c, FieldReader& r) {
    r.Read("panel", c.panel);
    r.Read("dailyRewardTemplate", c.dailyRewardTemplate);
    r.Read("isDebug", c.isDebug);
    r.Read("panelDebug", c.panelDebug);
    r.Read("buttonAdvanceDay", c.buttonAdvanceDay);
    r.Read("buttonAdvanceHour", c.buttonAdvanceHour);
    r.Read("buttonReset", c.buttonReset);
    r.Read("buttonReloadScene", c.buttonReloadScene);
    r.Read("panelReward", c.panelReward);
    r.Read("textReward", c.textReward);
    r.Read("buttonCloseReward", c.buttonCloseReward);
    r.Read("imageReward", c.imageReward);
    r.Read("buttonClaim", c.buttonClaim);
    r.Read("buttonClose", c.buttonClose);
    r.Read("buttonCloseWindow", c.buttonCloseWindow);
    r.Read("textTimeDue", c.textTimeDue);
    r.Read("dailyRewardsGroup", c.dailyRewardsGroup);
    r.Read("scrollRect", c.scrollRect);
  });
  using GameModule::Retention::DailyRewardUI;
  ComponentRegistry::Register<DailyRewardUI>("DailyRewardUI", [](DailyRewardUI& c, FieldReader& r) {
    r.Read("showRewardName", c.showRewardName);
    r.Read("textDay", c.textDay);
    r.Read("textReward", c.textReward);
    r.Read("imageRewardBackground", c.imageRewardBackground);
    r.Read("imageReward", c.imageReward);
  });

  ComponentRegistry::Register<OnlineReward>("OnlineReward", [](OnlineReward& c, FieldReader& r) {
    r.Read("btn_GetReward", c.btn_GetReward);
    r.Read("text_CountDown", c.text_CountDown);
  });
  ComponentRegistry::Register<BonusChestPanel>("BonusChestPanel", [](BonusChestPanel& c, FieldReader& r) {
    r.Read("btn_Open", c.btn_Open);
    r.Read("btn_Skip", c.btn_Skip);
    r.Read("chestImage", c.chestImage);
    r.Read("moneyImage", c.moneyImage);
    r.Read("moneyText", c.moneyText);
  });
  ComponentRegistry::Register<OpenBoxInterface>("OpenBoxInterface", [](OpenBoxInterface& c, FieldReader& r) {
    r.Read("image_SkinDisplay", c.image_SkinDisplay);
    r.Read("keysParent", c.keysParent);
    r.Read("moneySprite", c.moneySprite);
    r.Read("btn_GetKeys", c.btn_GetKeys);
    r.Read("btn_Close", c.btn_Close);
    r.Read("closeDelay", c.closeDelay);
  });
  ComponentRegistry::Register<RewardUIItem>("RewardUIItem", [](RewardUIItem& c, FieldReader& r) {
    r.Read("trans_Face", c.trans_Face);
    r.Read("trans_MoneySprite", c.trans_MoneySprite);
    r.Read("text_Money", c.text_Money);
    r.Read("sprite_Skin", c.sprite_Skin);
    r.Read("mBtn", c.mBtn);
  });
  ComponentRegistry::Register<RewardScreensFlow>("RewardScreensFlow", [](RewardScreensFlow& c, FieldReader& r) {
    r.Read("startExtras", c.startExtras);
    r.Read("btn_BonusChest", c.btn_BonusChest);
    r.Read("onlineReward", c.onlineReward);
  });
}

}  // namespace hl
