// The level-complete screen: its button layouts, the interstitial rule, paying once, and the
// claim sequence's timing.
#include "tests/game/screens/screens_fixture.h"

#include <set>
#include <vector>

#include "engine/store/preference_store.h"
#include "game/core/effects/effect_manager.h"
#include "game/core/profile/player_data.h"
#include "game/screens/run/next_level_panel.h"
#include "tests/engine/store/store_test_support.h"

using namespace hl;
using namespace hl::test;

namespace {

class LevelCompleteTest : public ScreensTest {
 protected:
  NextLevelPanel& Open(int levelAfterFinish) {
    PlayerData::GetInstance()->SetCurLevel(levelAfterFinish);
    ui().ShowPanel("NextLevelPanel", true);
    return Panel<NextLevelPanel>("NextLevelPanel");
  }
  int Coins() { return PlayerData::GetInstance()->Coin(); }
};

TEST_F(LevelCompleteTest, ButtonLayoutsWithAndWithoutAnAdAndTheInterstitialByLevelParity) {
  struct Case {
    bool adReady;
    int level;  // the number after the finished level was counted
    bool interstitial;
  } cases[] = {{false, 2, true}, {false, 3, false}, {true, 2, true}, {true, 3, false}};  // once loaded, the ad stays
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "ad " << c.adReady << ", level " << c.level);
    if (c.adReady) LoadRewarded();
    NextLevelPanel& screen = Open(c.level);
    // The interstitial wish is recorded when the screen opens (it waits for a load).
    EXPECT_EQ(Interstitial().isVisible, c.interstitial);
    scene->Frame();
    EXPECT_EQ(Shown(screen.btn_ClaimQuituple), c.adReady);
    EXPECT_EQ(Shown(screen.btn_Claim), !c.adReady);
    EXPECT_FALSE(Shown(screen.btn_Skip));
    scene->Seconds(1.9f);
    EXPECT_FALSE(Shown(screen.btn_Skip));
    scene->Seconds(0.2f);
    // With an ad the skip button is the plain claim; the claim button never shows.
    EXPECT_EQ(Shown(screen.btn_Skip), c.adReady);
    EXPECT_EQ(Shown(screen.btn_Claim), !c.adReady);
    ui().ShowPanel("NextLevelPanel", false);
    // Hiding withdraws both requests.
    EXPECT_FALSE(Interstitial().isVisible);
    EXPECT_FALSE(Rewarded().isVisible);
  }
}

TEST_F(LevelCompleteTest, PaysOnceWhateverIsTappedOrRewardedAfterTheFirstClaim) {
  // A double tap on claim.
  NextLevelPanel* screen = &Open(3);
  scene->Frame();
  Tap(screen->btn_Claim);
  Tap(screen->btn_Claim);
  scene->Seconds(1.0f);
  EXPECT_EQ(Coins(), 150);
  EXPECT_FALSE(Shown("NextLevelPanel"));

  // The ad's reward, then skip, then a second reward.
  LoadRewarded();
  screen = &Open(3);
  scene->Frame();
  Tap(screen->btn_ClaimQuituple);
  EXPECT_TRUE(Rewarded().shows.size() >= 1 && Rewarded().shows.back());
  EXPECT_FALSE(Shown(screen->btn_ClaimQuituple));
  Rewarded().ReportReward();
  scene->Seconds(2.0f);  // the skip button would be up by now
  Rewarded().ReportReward();
  scene->Seconds(1.0f);
  EXPECT_EQ(Coins(), 150 + 750);
  EXPECT_FALSE(Shown("NextLevelPanel"));

  // A reward earned after the screen closed pays nothing here.
  Rewarded().ReportReward();
  scene->Seconds(1.0f);
  EXPECT_EQ(Coins(), 150 + 750);
}

TEST_F(LevelCompleteTest, SkipAfterAnAdClosedWithoutRewardPaysThePlainClaim) {
  LoadRewarded();
  NextLevelPanel& screen = Open(3);
  scene->Frame();
  Tap(screen.btn_ClaimQuituple);
  Rewarded().ReportClose();  // closed early: no reward
  scene->Seconds(2.0f);
  ASSERT_TRUE(Shown(screen.btn_Skip));
  Tap(screen.btn_Skip);
  scene->Seconds(1.0f);
  EXPECT_EQ(Coins(), 150);
}

TEST_F(LevelCompleteTest, RewardPaysAfterATenthAndBeginsTheNextLevelAfterFourFifthsMore) {
  LoadRewarded();
  Open(3);
  scene->Frame();
  const size_t beginsBefore = ReportLines("level_begin").size();
  Rewarded().ReportReward();
  scene->Seconds(0.05f);
  EXPECT_EQ(Coins(), 0);
  scene->Seconds(0.1f);
  EXPECT_EQ(Coins(), 750);
  scene->Seconds(0.7f);
  EXPECT_EQ(ReportLines("level_begin").size(), beginsBefore);
  EXPECT_TRUE(Shown("NextLevelPanel"));
  scene->Seconds(0.1f);
  EXPECT_EQ(ReportLines("level_begin").size(), beginsBefore + 1);
  EXPECT_FALSE(Shown("NextLevelPanel"));
  EXPECT_TRUE(Shown("StartPanel"));
}

// The coin flight starts at the claim button's place even when, with an ad ready, the button was
// never shown; the card says what is paid.
TEST_F(LevelCompleteTest, TheCoinsFlyFromTheClaimButtonsPlaceAndTheCardShowsThePayment) {
  LoadRewarded();
  NextLevelPanel& screen = Open(3);
  scene->Frame();
  UiSystem::Layout();  // as a drawn frame does: the hidden claim button is not placed
  ASSERT_FALSE(Shown(screen.btn_Claim));
  EXPECT_EQ(screen.text_Reward->text(), "+150");
  std::set<uint64_t> before;
  SceneManager::ActiveScene().ForEachObject([&](GameObject& o) { before.insert(o.GetInstanceID()); });
  Rewarded().ReportReward();
  EXPECT_EQ(screen.text_Reward->text(), "+750");
  std::vector<Vector3> starts;  // the flying coins, where they start
  SceneManager::ActiveScene().ForEachObject([&](GameObject& o) {
    if (o.name() == "CoinIcon" && !before.count(o.GetInstanceID())) starts.push_back(o.transform().position());
  });
  ASSERT_EQ(starts.size(), static_cast<size_t>(NextLevelPanel::QuitupleCoins / EffectManager::CoinsPerIcon));
  // Where the layout pass puts the button once it shows.
  screen.btn_Claim->gameObject().SetActive(true);
  UiSystem::Layout();
  const Vector3 button = screen.btn_Claim->transform().position();
  for (const Vector3& at : starts) EXPECT_LT(glm::distance(at, button), 0.5f) << at.x << "," << at.y << " against " << button.x << "," << button.y;
}

// The rewarded ad's reward comes while the ad covers, and so pauses, the game: the 750 coins
// are stored as a promise at that moment, and the landing 0.1 s later adds them and drops it.
TEST_F(LevelCompleteTest, TheRewardIsStoredWhenEarnedNotWhenItLands) {
  test::ScratchDir dir;
  ASSERT_TRUE(PreferenceStore::Open(dir / "prefs.db"));
  LoadRewarded();
  NextLevelPanel& screen = Open(3);
  scene->Frame();
  Tap(screen.btn_ClaimQuituple);
  Rewarded().ReportReward();
  // An app ended now (Back from the ad, killed in the background) is paid at its next launch.
  EXPECT_EQ(test::StoredIntInFile(dir / "prefs.db", "PLAYER_PENDING_COIN"), 750);
  EXPECT_EQ(Coins(), 0);
  scene->Seconds(0.15f);
  EXPECT_EQ(Coins(), 750);
  EXPECT_EQ(test::StoredIntInFile(dir / "prefs.db", "PLAYER_COIN"), 750);
  EXPECT_EQ(test::StoredIntInFile(dir / "prefs.db", "PLAYER_PENDING_COIN"), -1) << "paid: no promise left";
  PreferenceStore::Close();
}

}  // namespace
