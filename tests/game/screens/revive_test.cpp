// The fail and revive screen: countdown, restart button timing, the interstitial every second
// restart, and a revive paid by the rewarded ad.
#include "tests/game/screens/screens_fixture.h"

#include "engine/path/road_path.h"
#include "engine/platform/app_lifecycle.h"
#include "sdk/admob/ad_overlay.h"
#include "sdk/admob/test_network.h"
#include "game/core/hazards/path_follower.h"
#include "game/core/run/player.h"
#include "game/core/profile/player_data.h"
#include "game/screens/run/restart_panel.h"

using namespace hl;
using namespace hl::test;

namespace {

class ReviveTest : public ScreensTest {
 protected:
  // The car crashes at `progress` of the road; the revive screen opens 2 s later.
  RestartPanel& Crash(float progress = 0.453f) {
    if (!gm().hasStart) Tap(Panel<StartPanel>("StartPanel").btn_TapToStart);
    // Where the car stands is what the follower reports; a hazard then takes the car away.
    Player* car = gm().playerManager->curPlayer.get();
    PathFollower* follower = car->GetPathFollower();
    follower->distanceTravelled = progress * follower->roadPath->length();
    scene->Frame();
    gm().GameFail();
    car->gameObject().SetActive(false);
    scene->Seconds(2.0f);
    scene->Frame();
    EXPECT_TRUE(Shown("RevivePanel"));
    return Panel<RestartPanel>("RevivePanel");
  }
  int Restarts() { return static_cast<int>(ReportLines("restart").size()); }
};

TEST_F(ReviveTest, OpensWithTheCompletionLineAndRestartsFiveSecondsLaterWithoutInput) {
  RestartPanel& screen = Crash(0.453f);
  EXPECT_EQ(screen.text_LevelProgress->text(), "45.3% COMPLETED");
  EXPECT_FALSE(Shown(screen.btn_Revive));  // no ad loaded: no revive offered
  EXPECT_TRUE(Shown(screen.btn_Restart));
  EXPECT_FALSE(Shown("MainPanel"));
  EXPECT_EQ(screen.text_CountDown->text(), "5");
  scene->Seconds(4.8f);
  EXPECT_TRUE(Shown("RevivePanel"));
  EXPECT_EQ(Restarts(), 0);
  EXPECT_GT(screen.image_CountDown->fillAmount(), 0.0f);
  EXPECT_EQ(screen.text_CountDown->text(), "1");
  scene->Seconds(0.3f);
  EXPECT_FALSE(Shown("RevivePanel"));
  EXPECT_EQ(Restarts(), 1);
  EXPECT_TRUE(Shown("StartPanel"));
}

TEST_F(ReviveTest, WithAReviveOfferedTheRestartButtonComesTwoSecondsLate) {
  LoadRewarded();
  RestartPanel& screen = Crash();
  EXPECT_TRUE(Shown(screen.btn_Revive));
  EXPECT_FALSE(Shown(screen.btn_Restart));
  scene->Seconds(1.9f);
  EXPECT_FALSE(Shown(screen.btn_Restart));
  scene->Seconds(0.2f);
  EXPECT_TRUE(Shown(screen.btn_Restart));
}

TEST_F(ReviveTest, InterstitialIsRequestedOnTheSecondAndFourthRestartOnly) {
  StartAnalytics();
  std::vector<int> requestsAfter;
  for (int restart = 1; restart <= 4; ++restart) {
    RestartPanel& screen = Crash();
    if (restart % 2)  // by the button or by the countdown: both count
      Tap(screen.btn_Restart);
    else
      scene->Seconds(5.1f);
    ASSERT_FALSE(Shown("RevivePanel"));
    requestsAfter.push_back(Count("analytics", "name", "ad_interstitial_req"));
  }
  EXPECT_EQ(requestsAfter, (std::vector<int>{0, 1, 1, 2}));
  EXPECT_EQ(Restarts(), 4);
}

TEST_F(ReviveTest, RewardRevivesTheCarOnceAndRewardsElsewhereReviveNothing) {
  LoadRewarded();
  RestartPanel& screen = Crash();
  Tap(screen.btn_Revive);
  EXPECT_FALSE(Shown(screen.btn_Revive));
  EXPECT_TRUE(Rewarded().shows.size() >= 1 && Rewarded().shows.back());
  Rewarded().ReportReward();
  scene->Frame();
  EXPECT_FALSE(Shown("RevivePanel"));
  EXPECT_TRUE(Shown("MainPanel"));
  EXPECT_TRUE(gm().hasStart);
  EXPECT_EQ(ReportLines("revive").size(), 1u);
  // Hidden: neither the countdown nor a later reward does anything.
  Rewarded().ReportReward();
  scene->Seconds(6.0f);
  EXPECT_EQ(ReportLines("revive").size(), 1u);
  EXPECT_EQ(Restarts(), 0);
}

}  // namespace

namespace {

// Hears the app's pause as every component does (the analytics clients, the calendar).
struct PauseProbe : Behaviour<PauseProbe> {
  std::vector<bool> heard;

 protected:
  void OnApplicationPause(bool paused) override { heard.push_back(paused); }
};

// The real ad client over the simulated network: a rewarded ad covers the game and pauses it.
class ReviveWithAdClientTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    AppLifecycle::Reset();
    sdk::admob::TestNetworkSettings network;
    network.latencyMin = network.latencyMax = 0.2;
    network.autoCloseFullScreen = true;
    network.rewardedCountdownSeconds = 8;  // longer than the revive countdown
    sdk::admob::SetTestNetworkSettings(network);
    GameAd::SetFactoryMaker({});  // the AdMob adapters
    Destroy(&ad->gameObject());
    scene->Frame();
    ad = GameObject::Create("GameAd")->AddComponent<GameAd>();
    ad->LoadAll();
    for (int i = 0; i < 120 && !gm().AdReady(); ++i) scene->Frame();
    ASSERT_TRUE(gm().AdReady());
  }
};

TEST_F(ReviveWithAdClientTest, ARewardedAdLongerThanTheCountdownStillRevivesTheCar) {
  PauseProbe* probe = GameObject::Create("Probe")->AddComponent<PauseProbe>();
  Tap(Panel<StartPanel>("StartPanel").btn_TapToStart);
  gm().GameFail();
  scene->Seconds(2.1f);
  RestartPanel& screen = Panel<RestartPanel>("RevivePanel");
  ASSERT_TRUE(Shown(screen.btn_Revive));
  const float gameTime = Time::time();
  Tap(screen.btn_Revive);
  ASSERT_TRUE(sdk::admob::AdOverlay::Main().HasFullScreen());
  EXPECT_TRUE(AppLifecycle::Paused());
  scene->Seconds(7.0f);  // the ad plays on; the game's clock and the countdown stand still
  EXPECT_LT(Time::time() - gameTime, 0.1f);
  EXPECT_TRUE(Shown("RevivePanel"));
  EXPECT_GT(screen.CountDown(), 0.9f);
  scene->Seconds(1.5f);  // the reward, then the ad closes
  EXPECT_EQ(ReportLines("revive").size(), 1u);
  EXPECT_EQ(ReportLines("restart").size(), 0u);
  EXPECT_FALSE(Shown("RevivePanel"));
  EXPECT_TRUE(Shown("MainPanel"));
  scene->Seconds(1.0f);
  EXPECT_FALSE(AppLifecycle::Paused());
  EXPECT_TRUE(gm().hasStart);
  EXPECT_GT(Time::time() - gameTime, 0.5f);  // the game runs again
  EXPECT_EQ(probe->heard, (std::vector<bool>{true, false}));
}

}  // namespace
