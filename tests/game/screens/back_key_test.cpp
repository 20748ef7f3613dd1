// The Back key as a phone answers it: it closes the panel on top, and with none open it asks
// before quitting (the game standing still behind the box); a second Back, or Quit, quits.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/clock.h"
#include "engine/platform/app_lifecycle.h"
#include "game/collections/customize_panel.h"
#include "game/core/level/level_manager.h"
#include "game/core/profile/player_data.h"
#include "game/screens/daily_rewards/daily_rewards_interface.h"
#include "game/core/ui/panel_names.h"
#include "game/screens/rewards/reward_screens_flow.h"
#include "game/screens/run/back_key.h"
#include "game/screens/run/quit_panel.h"
#include "tests/game/screens/screens_fixture.h"

using namespace hl;
using namespace hl::test;
using GameModule::Retention::DailyRewardsInterface;

namespace {

class BackKeyTest : public ScreensTest {
 protected:
  void TearDown() override {
    AppLifecycle::Reset();
    Time::SetTimeScale(1);
    ScreensTest::TearDown();
  }
  void Back() {
    Input::ScriptKeyDown(KeyCode::Escape);
    scene->Frame();
    scene->Frame();
  }
  bool QuitBoxShown() { return Shown("QuitPanel"); }
  DailyRewardsInterface& Calendar() { return Panel<DailyRewardsInterface>("DailyRewardPanel"); }
};

TEST_F(BackKeyTest, BackClosesThePanelOnTopAndNothingElse) {
  auto* flow = ui().GetPanel("StartRewards")->GetComponent<RewardScreensFlow>();
  struct Case {
    std::string panel;
    std::function<void()> open;
    std::function<bool()> isOpen;
  } cases[] = {
      {"customize", [&] { Tap(Panel<StartPanel>("StartPanel").btn_Customize); }, [&] { return Shown("CustomizePanel"); }},
      {"calendar", [&] { Tap(Panel<StartPanel>("StartPanel").btn_DailyReward); },
       [&] { return Calendar().panel->activeSelf(); }},
      {"pick-a-chest", [&] { ui().ShowPanel(PanelName::OpenBoxPanel, true); },
       [&] { return Shown(PanelName::OpenBoxPanel); }},
      {"bonus chest", [&] { flow->OnClickBtnBonusChest(); }, [&] { return Shown(PanelName::BonusChestPanel); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.panel);
    c.open();
    scene->Seconds(1.0f);
    ASSERT_TRUE(c.isOpen());
    Back();
    EXPECT_FALSE(c.isOpen());
    EXPECT_TRUE(Shown("StartPanel"));
    EXPECT_FALSE(QuitBoxShown());
    EXPECT_FALSE(AppLifecycle::QuitRequested());
  }

  // The calendar's message box sits over its window: Back answers the message (its OK).
  Tap(Panel<StartPanel>("StartPanel").btn_DailyReward);
  Calendar().panelReward->SetActive(true);
  Back();
  EXPECT_FALSE(Calendar().panelReward->activeSelf());
  EXPECT_FALSE(QuitBoxShown());
  EXPECT_FALSE(AppLifecycle::QuitRequested());
}

TEST_F(BackKeyTest, OnTheStartScreenAndInARunBackAsksFirstPausesAndQuitsOnTheSecond) {
  for (bool inRun : {false, true}) {
    SCOPED_TRACE(inRun ? "in a run" : "on the start screen");
    AppLifecycle::Reset();
    if (inRun) {
      Tap(Panel<StartPanel>("StartPanel").btn_TapToStart);
      held = true;
      scene->Seconds(1.0f);
    }
    Back();
    ASSERT_TRUE(QuitBoxShown());
    EXPECT_FALSE(AppLifecycle::QuitRequested()) << "it asks first";
    EXPECT_EQ(Time::timeScale(), 0.0f) << "the game stands still behind the box";
    const float progress = PlayerData::GetInstance()->LevelProgress();
    scene->Seconds(0.5f);
    EXPECT_EQ(PlayerData::GetInstance()->LevelProgress(), progress);

    // Play on goes back to the game where it was.
    held = false;  // the finger lifts
    scene->Frame();
    auto& box = Panel<QuitPanel>("QuitPanel");
    Tap(box.btn_Resume);
    EXPECT_FALSE(QuitBoxShown());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(gm().hasStart, inRun);

    // Back twice quits; so does Quit.
    Back();
    Back();
    EXPECT_TRUE(AppLifecycle::QuitRequested());
    EXPECT_EQ(AppLifecycle::QuitReason(), "Back key");
    AppLifecycle::Reset();
    Tap(box.btn_Resume);
    Back();
    Tap(box.btn_Quit);
    EXPECT_TRUE(AppLifecycle::QuitRequested());
    Tap(box.btn_Resume);
  }
}

TEST_F(BackKeyTest, LeavingTheCustomizeScreenOnABonusLevelKeepsItsRoad) {
  PlayerData::GetInstance()->SetCurLevel(3);
  for (int attempt = 0; attempt < 5; ++attempt) {
    scene->BeginRoad(-1, true);  // a fresh bonus level draws its road
    const int road = scene->lm().currentLevelIndex;
    Tap(Panel<StartPanel>("StartPanel").btn_Customize);
    Back();  // back from the customize screen builds the level again, with the chosen scenery
    EXPECT_EQ(scene->lm().currentLevelIndex, road);
    PlayerData::GetInstance()->SetCurLevel(3 + 2 * (attempt + 1));  // the next bonus level
  }
}

}  // namespace
