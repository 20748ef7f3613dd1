// The pick-a-chest reward list and its payer.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/resources/data_loader.h"
#include "engine/app/register_engine_components.h"
#include "engine/store/preference_store.h"
#include "game/core/profile/skin_data_manager.h"
#include "game/core/profile/player_data.h"
#include "game/scenes/register_game_components.h"
#include "game/screens/rewards/intergration_open_box_rewards.h"
#include "game/screens/rewards/open_box_rewards.h"
#include "tests/support/frame_driver.h"

using namespace hl;

namespace {

// Puts the reward generator and its payer on one object, with a pool of nine coin rewards. Refresh
// builds an opening's list from that pool plus one best reward, and each GetReward call hands out
// one entry through EventOnGetReward. The payer listens to that event and turns the entry into
// coins or an unlocked skin, so the tests compare what the event carried with what PlayerData, the
// skin catalogue and the store hold afterwards.
class ChestRewardsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PreferenceStore::Close();
    PreferenceStore::DeleteAll();
    PlayerData::ResetForTests();
    SkinDataManager::ResetForTests();
    GameObject* screen = GameObject::Create("OpenBoxPanel");
    chest = screen->AddComponent<OpenBoxRewards>();
    // Amounts 10 to 90 are all different and none equals 500, so the best reward can be found in
    // the shuffled list by value.
    for (int i = 1; i <= 9; ++i) chest->coinRewardList.push_back({RewardType::Coin, 10 * i});
    payer = screen->AddComponent<IntergrationOpenBoxRewards>();
    payer->openBoxRewards = chest;
    payer->SetEnabled(false);
    payer->SetEnabled(true);  // subscribes now that its generator is set
  }
  void TearDown() override {
    PlayerData::ResetForTests();
    SkinDataManager::ResetForTests();
  }
  static void UnlockAllHumanSkins() {
    for (int id = SkinDataManager::coinUnlockNum + 1; id <= SkinDataManager::totalNum; ++id) SkinDataManager::Unlock(id);
  }
  // Built before SetUp and destroyed after TearDown, so it outlives the setup and clean-up of the
  // two components below.
  test::FrameDriver frames;
  OpenBoxRewards* chest = nullptr;
  IntergrationOpenBoxRewards* payer = nullptr;
};

// Three picks must stay clear of the best reward. The list has ten entries, indices 0 to 9, and
// over 300 seeds the best one has to appear at both index 3 and index 8 but never outside them.
TEST_F(ChestRewardsTest, ThreePicksNeverHandOutTheBestRewardAndPayThePoolsCoins) {
  // A copy, so the last check can tell whether Refresh reordered the pool itself and not just the
  // list built from it.
  const std::vector<Reward> pool = chest->coinRewardList;
  std::vector<int> positions;
  for (uint64_t seed = 1; seed <= 300; ++seed) {
    Random::InitState(seed);
    std::vector<Reward> handed;
    uint64_t token = chest->EventOnGetReward.Add([&](Reward r) { handed.push_back(r); });
    // Coins add up over the seeds, so each round compares the gain and not the total.
    const int before = PlayerData::GetInstance()->Coin();
    chest->Refresh();
    ASSERT_EQ(chest->rewards.size(), pool.size() + 1);
    const auto best = std::find(chest->rewards.begin(), chest->rewards.end(), chest->bestReward);
    // If the best reward were missing this would be 10, and the maximum check below would fail.
    positions.push_back(static_cast<int>(best - chest->rewards.begin()));
    for (int pick = 0; pick < 3; ++pick) chest->GetReward();
    // The listener writes to this round's local vector, so it has to go before the round ends.
    chest->EventOnGetReward.Remove(token);
    int paid = 0;
    for (const Reward& r : handed) {
      EXPECT_EQ(r.type, RewardType::Coin) << "seed " << seed;
      EXPECT_NE(std::find(pool.begin(), pool.end(), r), pool.end()) << "seed " << seed;
      paid += r.num;
    }
    EXPECT_EQ(PlayerData::GetInstance()->Coin() - before, paid) << "seed " << seed;
  }
  EXPECT_EQ(*std::min_element(positions.begin(), positions.end()), 3);
  EXPECT_EQ(*std::max_element(positions.begin(), positions.end()), 8);
  EXPECT_EQ(chest->coinRewardList, pool) << "the pool keeps its order";
}

TEST_F(ChestRewardsTest, TheBestRewardIsALockedHumanSkinUntilNoneIsLeftThenFiveHundredCoins) {
  std::vector<std::optional<int>> announced;
  // The event carries a skin id, or no value when the best reward is coins.
  chest->EventOnRefresh.Add([&](std::optional<int> id) {
    announced.push_back(id);
    EXPECT_EQ(std::count(chest->rewards.begin(), chest->rewards.end(), chest->bestReward), 0)
        << "announced before it is placed";
  });
  chest->Refresh();
  ASSERT_EQ(chest->bestReward.type, RewardType::Skin);
  EXPECT_GE(chest->bestReward.num, 19);
  EXPECT_LE(chest->bestReward.num, 27);
  EXPECT_EQ(announced.back(), chest->bestReward.num);

  // Refresh picks from the skins still locked, so unlocking the whole range forces the fallback to
  // coins.
  UnlockAllHumanSkins();
  chest->Refresh();
  EXPECT_EQ(chest->bestReward, (Reward{RewardType::Coin, 500}));
  EXPECT_EQ(announced.back(), std::nullopt);
}

TEST_F(ChestRewardsTest, ASkinRewardUnlocksThroughTheCatalogue) {
  // Called directly, without the event, to test the payout by itself.
  payer->GetReward({RewardType::Skin, 22});
  EXPECT_TRUE(SkinDataManager::Getdata(22)->hasUnlocked);
  EXPECT_EQ(PreferenceStore::GetInt("PLAYER_SKIN_22"), 1);
  payer->SetEnabled(false);  // hidden: rewards handed out now are not paid
  chest->Refresh();
  chest->GetReward();
  EXPECT_EQ(PlayerData::GetInstance()->Coin(), 0);
}

// Nine pool entries plus the best reward make ten, so of the twenty calls the last ten must raise
// no event.
TEST_F(ChestRewardsTest, AnExhaustedListHandsOutNothing) {
  chest->Refresh();
  int handed = 0;
  chest->EventOnGetReward.Add([&](Reward) { ++handed; });
  for (int i = 0; i < 20; ++i) chest->GetReward();
  EXPECT_EQ(handed, 10);
}

TEST(ChestPoolDataTest, APoolTooShortForAnOpeningIsRefusedWithOneMessage) {
  RegisterEngineComponents();
  RegisterGameComponents();
  std::vector<std::string> errors;
  Log::SetSink([&](LogLevel level, std::string_view line) {
    if (level == LogLevel::Error) errors.emplace_back(line);
  });
  auto build = [](const std::string& pool) {
    return DataLoader::BuildTemplate(
        nlohmann::json::parse(R"({ "name": "OpenBoxPanel", "components": [ { "type": "OpenBoxRewards", "coinRewardList": )" +
                              pool + " } ] }"),
        "ui/OpenBoxPanel.json");
  };
  std::string seven = "[";
  for (int i = 0; i < 7; ++i) seven += std::string(i ? "," : "") + R"({ "type": "Coin", "num": 40 })";
  seven += "]";
  auto shortPool = build(seven);
  Log::SetSink(nullptr);
  ASSERT_NE(shortPool, nullptr);
  // The refusal empties the list but still leaves a usable template with its component.
  EXPECT_TRUE(shortPool->GetComponent<OpenBoxRewards>()->coinRewardList.empty());
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("ui/OpenBoxPanel.json"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("coinRewardList"), std::string::npos) << errors[0];

  // Drops the closing bracket of the seven-entry list and appends an eighth entry, which is just
  // enough for the pool to be accepted.
  const std::string eight = seven.substr(0, seven.size() - 1) + R"(, { "type": "Skin", "num": 20 }])";
  errors.clear();
  auto enough = build(eight);
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(enough->GetComponent<OpenBoxRewards>()->coinRewardList.size(), 8u);
}

}  // namespace
