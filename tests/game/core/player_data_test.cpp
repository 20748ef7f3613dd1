#include <gtest/gtest.h>

#include <iterator>
#include <string_view>
#include <vector>

#include "engine/base/log.h"
#include "engine/store/preference_store.h"
#include "game/core/run/game_manager.h"
#include "game/core/profile/player_data.h"
#include "tests/support/frame_driver.h"

using namespace hl;

namespace {

class PlayerDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PreferenceStore::Close();  // in-memory store
    PreferenceStore::DeleteAll();
    PlayerData::ResetForTests();
  }
  void TearDown() override { PlayerData::ResetForTests(); }
  test::FrameDriver frames;
};

TEST_F(PlayerDataTest, AnEmptySaveReadsAsLevelOneNoCoinsAndTheFirstSkinOnEveryStart) {
  // The second pass shows that the first start left nothing behind that changes the defaults.
  for (int start = 1; start <= 2; ++start) {
    SCOPED_TRACE("start " + std::to_string(start));
    PlayerData* p = PlayerData::GetInstance();
    EXPECT_EQ(p->CurLevel(), 1);
    EXPECT_EQ(p->Coin(), 0);
    EXPECT_EQ(p->CurSkinID(), 1);
    PlayerData::ResetForTests();  // the next start reads the store again
  }
}

TEST_F(PlayerDataTest, LevelAdvanceRuleAsATable) {
  // The bonus flag lives on the GameManager while the level lives in the profile; OnLevelFinish
  // reads and changes both.
  GameManager* gm = GameObject::Create("gm")->AddComponent<GameManager>();
  struct Row {
    int level;
    bool bonus;
    int nextLevel;
    bool nextBonus;
  };
  const Row rows[] = {
      {1, false, 2, false},  // odd: next level
      {2, false, 2, true},   // even: the bonus level comes next
      {2, true, 3, false},   // bonus: on to the next odd level
      {3, true, 4, true},    // odd levels ignore the flag (and keep it)
      {10, false, 10, true},
  };
  PlayerData* p = PlayerData::GetInstance();
  for (const Row& r : rows) {
    p->SetCurLevel(r.level);
    gm->isBonusLevel = r.bonus;
    p->OnLevelFinish();
    EXPECT_EQ(p->CurLevel(), r.nextLevel) << "from level " << r.level << (r.bonus ? " (bonus)" : "");
    EXPECT_EQ(gm->isBonusLevel, r.nextBonus) << "from level " << r.level;
    EXPECT_EQ(PreferenceStore::GetInt("PLAYER_CURRENT_LEVEL"), r.nextLevel);
  }
}

TEST_F(PlayerDataTest, TrySubMoneyTakesExactlyTheBalanceAndRefusesMore) {
  PlayerData* p = PlayerData::GetInstance();
  std::vector<int> seen;
  p->OnCoinChangedEvent.Add([&](int v) { seen.push_back(v); });
  p->SetCoin(100);
  EXPECT_FALSE(p->TrySubMoney(101));
  EXPECT_EQ(p->Coin(), 100);
  EXPECT_TRUE(p->TrySubMoney(100));
  EXPECT_EQ(p->Coin(), 0);
  // The fallback of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(PreferenceStore::GetInt("PLAYER_COIN", -1), 0);
  p->SetCoin(0);  // the same value still notifies
  // The refused 101 leaves no entry: 100 comes from SetCoin, the first 0 from the purchase and the
  // second from setting 0 again.
  EXPECT_EQ(seen, (std::vector<int>{100, 0, 0}));
}

TEST_F(PlayerDataTest, StoredProgressComesBackOnTheNextStart) {
  PreferenceStore::SetInt("PLAYER_CURRENT_LEVEL", 7);
  PreferenceStore::SetInt("PLAYER_COIN", 420);
  PreferenceStore::SetInt("CURRENT_SKIN_ID", 5);
  PlayerData* p = PlayerData::GetInstance();
  EXPECT_EQ(p->CurLevel(), 7);
  EXPECT_EQ(p->Coin(), 420);
  EXPECT_EQ(p->CurSkinID(), 5);
}

// A claim's coins are promised in the store before they are shown landing; the launch after an
// app that ended in between pays the promise once, and a hand-edited one out of range is dropped.
TEST_F(PlayerDataTest, APromiseOfCoinsIsPaidOnceByTheNextStartAndABadOneIsDropped) {
  struct Case {
    int promised;
    int coinsAfter;
    int warnings;
  } cases[] = {{750, 420 + 750, 0}, {150, 420 + 150, 0}, {-5, 420, 1}, {0, 420, 1}, {1 << 30, 420, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.promised);
    PreferenceStore::DeleteAll();
    PreferenceStore::SetInt("PLAYER_COIN", 420);
    PreferenceStore::SetInt("PLAYER_PENDING_COIN", c.promised);
    PlayerData::ResetForTests();
    int warnings = 0;
    Log::SetSink([&](LogLevel level, std::string_view) { warnings += level != LogLevel::Info; });
    EXPECT_EQ(PlayerData::GetInstance()->Coin(), c.coinsAfter);
    Log::SetSink(nullptr);
    EXPECT_EQ(warnings, c.warnings);
    EXPECT_EQ(PreferenceStore::GetInt("PLAYER_COIN"), c.coinsAfter);
    EXPECT_FALSE(PreferenceStore::HasKey("PLAYER_PENDING_COIN"));
    PlayerData::ResetForTests();
    EXPECT_EQ(PlayerData::GetInstance()->Coin(), c.coinsAfter) << "paid once";
  }
  // The promise kept by the same run is paid by it, with the promise dropped in the same commit.
  PlayerData* p = PlayerData::GetInstance();
  p->PromiseCoins(150);
  EXPECT_EQ(PreferenceStore::GetInt("PLAYER_PENDING_COIN"), 150);
  p->PayPromisedCoins(150);
  EXPECT_FALSE(PreferenceStore::HasKey("PLAYER_PENDING_COIN"));
  PlayerData::ResetForTests();
  EXPECT_EQ(PlayerData::GetInstance()->Coin(), cases[std::size(cases) - 1].coinsAfter + 150);
}

}  // namespace
