// The screen manager, the start and in-run screens, the online reward, the coin counter and the
// click sound.
#include "tests/game/screens/screens_fixture.h"

#include <set>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/effects/effect_manager.h"
#include "game/core/run/player.h"
#include "game/core/profile/player_data.h"
#include "game/core/sound/button_sound.h"
#include "game/core/sound/vibrate_manager.h"
#include "game/core/ui/panel_names.h"
#include "game/screens/run/global_panel.h"
#include "game/screens/run/main_panel.h"
#include "game/screens/rewards/online_reward.h"
#include "game/screens/rewards/reward_screens_flow.h"

using namespace hl;
using namespace hl::test;

namespace {

using StartAndRunTest = ScreensTest;

TEST_F(StartAndRunTest, UnknownScreenNameLogsOneLineNamingItAndChangesNothing) {
  std::vector<std::string> lines;
  Log::SetSink([&](LogLevel, std::string_view m) { lines.emplace_back(m); });
  // Counted before the call because the start-up screens may already have written panel lines;
  // only the difference matters.
  const size_t panelLines = ReportLines("panel").size();
  ui().ShowPanel("NoSuchPanel", true);
  EXPECT_EQ(ui().GetPanel("NoSuchPanel"), nullptr);
  // One line comes from ShowPanel and one from GetPanel, so a failed lookup must log once per
  // call, even inside ShowPanel.
  ASSERT_EQ(lines.size(), 2u);
  for (const std::string& l : lines) EXPECT_NE(l.find("NoSuchPanel"), std::string::npos) << l;
  EXPECT_EQ(ReportLines("panel").size(), panelLines);
  EXPECT_TRUE(Shown("StartPanel"));
}

// The names code uses for screens are the names the game scene gives them.
TEST_F(StartAndRunTest, EveryScreenNameTheCodeUsesIsAScreenOfTheGameScene) {
  for (const char* name : PanelName::All) {
    GameObject* panel = ui().GetPanel(name);
    ASSERT_NE(panel, nullptr) << name;
    EXPECT_EQ(panel->parent(), &ui().gameObject()) << name;
  }
}

TEST_F(StartAndRunTest, ShownAndHiddenScreensAreReportedOnce) {
  const size_t before = ReportLines("panel").size();
  ui().ShowPanel("RevivePanel", true);
  // Repeating the call on a shown screen must add no second line.
  ui().ShowPanel("RevivePanel", true);
  scene->Frame();
  // A screen that hides itself without the manager is reported too.
  ui().GetPanel("RevivePanel")->SetActive(false);
  // SetActive bypasses ShowPanel, so the hiding is noticed only when a frame runs. The total is
  // then before + 2: one line for the showing and one for the hiding.
  scene->Frame();
  auto lines = ReportLines("panel");
  ASSERT_EQ(lines.size(), before + 2);
  EXPECT_EQ(lines[before]["name"], "RevivePanel");
  EXPECT_EQ(lines[before]["shown"], true);
  EXPECT_EQ(lines[before + 1]["shown"], false);
}

TEST_F(StartAndRunTest, StartScreenShowsTheLevelAndTheTogglesFlipTheirIcons) {
  StartPanel& start = Panel<StartPanel>("StartPanel");
  EXPECT_EQ(start.text_CurLevel->text(), "LEVEL 1");
  PlayerData::GetInstance()->SetCurLevel(7);
  // Hiding first makes the next call a real showing, which is when the label takes the new level
  // and the logo restarts from scale 0.
  ui().ShowPanel("StartPanel", false);
  ui().ShowPanel("StartPanel", true);
  EXPECT_EQ(start.text_CurLevel->text(), "LEVEL 7");
  EXPECT_FLOAT_EQ(start.trans_Logo->localScale().x, 0);  // the logo pops in again
  scene->Seconds(0.6f);
  EXPECT_FLOAT_EQ(start.trans_Logo->localScale().x, 1);

  struct Toggle {
    Ref<Button> button;
    Ref<GameObject> on, off;
    bool (*state)();
  } toggles[] = {{start.btn_Vibrate, start.vibrateImage, start.notVibrateImage, [] { return VibrateManager::isVibrate; }},
                 {start.btn_Sonance, start.sonanceImage, start.notSonanceImage, [] { return AudioManager::isSonance; }}};
  for (Toggle& t : toggles) {
    const bool initial = t.state();
    // The first tap must flip the flag and the second must bring it back. That also leaves the
    // static flags as they were found, which matters for isVibrate, as the fixture itself sets
    // only isSonance.
    for (int click = 1; click <= 2; ++click) {
      Tap(t.button);
      const bool now = t.state();
      EXPECT_EQ(now, click == 1 ? !initial : initial);
      EXPECT_EQ(t.on->activeSelf(), now);
      EXPECT_EQ(t.off->activeSelf(), !now);
    }
  }
  EXPECT_FALSE(gm().hasStart);  // none of those taps started the run
}

TEST_F(StartAndRunTest, TapToStartStartsTheRunAndTheBarFollowsTheCar) {
  Tap(Panel<StartPanel>("StartPanel").btn_TapToStart);
  EXPECT_TRUE(gm().hasStart);
  EXPECT_FALSE(Shown("StartPanel"));
  ASSERT_TRUE(Shown("MainPanel"));
  MainPanel& run = Panel<MainPanel>("MainPanel");
  EXPECT_EQ(run.text_CurLevel->text(), "1");
  EXPECT_EQ(run.text_NextLevel->text(), "2");
  EXPECT_FALSE(run.bonusLevelText->activeSelf());
  EXPECT_TRUE(run.trans_LevelProgressBG->gameObject().activeInHierarchy());
  // The pointer still rests where the start button was. Its screen is hidden now, so the press
  // reaches the car instead of a button.
  held = true;  // drive a while
  scene->Seconds(2.0f);
  held = false;
  // Without this check the comparison below would also pass with both values stuck at 0.
  EXPECT_GT(run.image_LevelProgress->fillAmount(), 0.0f);
  EXPECT_FLOAT_EQ(run.image_LevelProgress->fillAmount(), PlayerData::GetInstance()->LevelProgress());
}

TEST_F(StartAndRunTest, AHoldOnTheStartScreenStartsTheRunAndDrivesUntilLifted) {
  UiSystem::Layout();
  Rect r;
  ASSERT_TRUE(UiSystem::ScreenRectOf(Panel<StartPanel>("StartPanel").btn_TapToStart->gameObject(), r));
  at = {r.x + r.width / 2, r.y + r.height * 0.6f};
  held = true;
  scene->Frame();
  EXPECT_TRUE(gm().hasStart) << "the run starts as the finger comes down";
  scene->Seconds(1.0f);
  Player* car = gm().playerManager->curPlayer.get();
  EXPECT_GT(car->Speed(), 0.9f * gm().playerManager->maxSpeed) << "and the same hold drives";
  held = false;
  scene->Seconds(0.5f);
  EXPECT_LT(car->Speed(), 1.0f) << "lifting brakes";
}

TEST_F(StartAndRunTest, BonusLevelShowsTheCaptionAndNoBar) {
  // Finish a level: the bar moves to the level-complete screen and stays there for the bonus.
  ui().ShowPanel("NextLevelPanel", true);
  ui().ShowPanel("NextLevelPanel", false);
  PlayerData::GetInstance()->SetCurLevel(2);
  scene->BeginRoad(0, true);
  Tap(Panel<StartPanel>("StartPanel").btn_TapToStart);
  MainPanel& run = Panel<MainPanel>("MainPanel");
  EXPECT_TRUE(run.bonusLevelText->activeInHierarchy());
  EXPECT_EQ(run.text_CurLevel->text(), "2");
  EXPECT_FALSE(run.trans_LevelProgressBG->gameObject().activeInHierarchy());
  // Over it, the level-complete and revive screens show the bar in the caption's place: the
  // caption goes, and the in-run screen brings it back when it is shown again.
  for (const char* over : {"NextLevelPanel", "RevivePanel"}) {
    ui().ShowPanel(over, true);
    EXPECT_TRUE(run.trans_LevelProgressBG->gameObject().activeInHierarchy()) << over;
    EXPECT_FALSE(run.bonusLevelText->activeInHierarchy()) << over;
    ui().ShowPanel(over, false);
    // The in-run screen stayed active under the overlay, so it has to be hidden before it can be
    // shown afresh; closing the overlay is not what this loop relies on to restore the caption.
    ui().ShowPanel("MainPanel", false);
    ui().ShowPanel("MainPanel", true);
    EXPECT_TRUE(run.bonusLevelText->activeInHierarchy()) << over;
  }
}

TEST_F(StartAndRunTest, PressOnAButtonDoesNotDriveButAPressElsewhereDoes) {
  Tap(Panel<StartPanel>("StartPanel").btn_TapToStart);
  Player* car = gm().playerManager->curPlayer.get();
  // A button shown over the run (as an overlay screen would be).
  GameObject* button = GameObject::Create("TestButton", &ui().transform());
  auto* rt = button->AddComponent<RectTransform>();
  rt->sizeDelta = {400, 200};
  button->AddComponent<Image>();
  button->AddComponent<Button>();
  // The button was created after the last frame, so it needs a layout pass before its screen
  // rectangle can be asked for.
  UiSystem::Layout();
  Rect r;
  ASSERT_TRUE(UiSystem::ScreenRectOf(*button, r));
  at = {r.x + r.width / 2, r.y + r.height / 2};
  held = true;
  scene->Seconds(0.5f);
  // Half a second of holding must leave the speed at exactly 0, not merely low: the button takes
  // the press for as long as it is held.
  EXPECT_FLOAT_EQ(car->Speed(), 0.0f);
  held = false;
  scene->Frame();
  // This point lies 200 pixels past the button's edge, with the button still active, so only the
  // position of the press differs from the first half. The release frame in between makes it a new
  // press, not a drag off the button.
  at = {r.x + r.width / 2, r.y + r.height + 200};
  held = true;
  scene->Seconds(0.5f);
  EXPECT_GT(car->Speed(), 1.0f);
  held = false;
}

TEST_F(StartAndRunTest, CoinCounterEndsOnTheLastTotalAfterThreeQuickChanges) {
  GlobalPanel& counter = Panel<GlobalPanel>("GlobalPanel");
  // Lets a count already under way finish, so the text starts from a settled "0".
  scene->Seconds(1.1f);
  EXPECT_EQ(counter.text_Coin->text(), "0");
  PlayerData* profile = PlayerData::GetInstance();
  // The changes come 0.1 s apart, faster than a count finishes, so each new total arrives while
  // the counter is still moving. An earlier count that kept running could leave the text on 150 or
  // 900.
  for (int total : {150, 900, 1050}) {
    profile->SetCoin(total);
    scene->Seconds(0.1f);
  }
  EXPECT_NE(counter.text_Coin->text(), "1050");  // still counting
  // The last total was set 0.1 s before the previous check, so its count has had 1.1 s in all by
  // the next one.
  scene->Seconds(1.0f);
  EXPECT_EQ(counter.text_Coin->text(), "1050");
  // All three in one frame.
  for (int total : {1200, 1300, 1400}) profile->SetCoin(total);
  scene->Seconds(1.1f);
  EXPECT_EQ(counter.text_Coin->text(), "1400");
}

TEST_F(StartAndRunTest, EveryButtonClicksUnlessSoundIsOff) {
  StartPanel& start = Panel<StartPanel>("StartPanel");
  Tap(start.btn_Vibrate);
  EXPECT_EQ(Count("sound", "name", "ButtonClicked"), 1);
  // Set directly instead of through the sound button, whose own tap would add to the count.
  AudioManager::isSonance = false;
  Tap(start.btn_Vibrate);
  // The count covers the whole test, so a silent tap leaves it at 1.
  EXPECT_EQ(Count("sound", "name", "ButtonClicked"), 1);
  // The sound button itself: switching sound on clicks (the listener runs after the switch).
  Tap(start.btn_Sonance);
  EXPECT_TRUE(AudioManager::isSonance);
  EXPECT_EQ(Count("sound", "name", "ButtonClicked"), 2);
}

// Every button of the game scene, shown or not (customize, skin pages and cells, decorations,
// tap-to-start included), carries the click in its data.
TEST_F(StartAndRunTest, EveryButtonOfTheSceneCarriesTheClickSound) {
  UIManager::Instance->ShowPanel("CustomizePanel", true);  // its pages build their cells
  scene->Frame();
  std::vector<std::string> silent;
  int buttons = 0;
  SceneManager::ActiveScene().ForEachObject([&](GameObject& o) {
    if (!o.GetComponent<Button>()) return;
    ++buttons;
    if (!o.GetComponent<ButtonSound>()) silent.push_back(o.name());
  });
  EXPECT_GT(buttons, 40);
  EXPECT_TRUE(silent.empty()) << testing::PrintToString(silent);
}

}  // namespace

namespace {

// The online reward's claim says what it paid: coins fly from the button, over every screen,
// the countdown reads "+30" for a moment, then the next wait counts down.
TEST_F(StartAndRunTest, TheOnlineRewardsClaimFliesItsCoinsAndShowsTheAmountThenCountsOn) {
  scene->Frames(2);
  auto* online = ui().GetPanel("StartRewards")->GetComponentInChildren<OnlineReward>();
  ASSERT_NE(online, nullptr);
  online->countDown = 0.01f;
  scene->Frames(2);
  ASSERT_TRUE(online->isReady);
  EXPECT_EQ(online->text_CountDown->text(), "0:00");
  const int coins = PlayerData::GetInstance()->Coin();
  std::set<uint64_t> before;
  SceneManager::ActiveScene().ForEachObject([&](GameObject& o) { before.insert(o.GetInstanceID()); });
  Tap(online->btn_GetReward);
  EXPECT_EQ(PlayerData::GetInstance()->Coin(), coins + 30);
  EXPECT_EQ(ReportLines("online_reward").size(), 1u);
  EXPECT_EQ(online->text_CountDown->text(), "+30");

  UiSystem::Layout();
  Rect button;
  ASSERT_TRUE(UiSystem::ScreenRectOf(online->btn_GetReward->gameObject(), button));
  int flying = 0;
  SceneManager::ActiveScene().ForEachObject([&](GameObject& o) {
    if (o.name() != "CoinIcon" || before.count(o.GetInstanceID()) || !o.activeInHierarchy()) return;
    ++flying;
    Rect r;
    ASSERT_TRUE(UiSystem::ScreenRectOf(o, r)) << "a flying coin outside the canvas";
    EXPECT_FALSE(Intersection(r, button).empty()) << "a coin starts away from the button: " << r.x << "," << r.y << " against " << button.x << "," << button.y;
  });
  EXPECT_EQ(flying, 30 / EffectManager::CoinsPerIcon);

  scene->Seconds(OnlineReward::PaidShownSeconds + 0.2f);
  EXPECT_EQ(online->text_CountDown->text(), OnlineReward::FormatCountDown(online->countDown));
  EXPECT_NE(online->text_CountDown->text(), "+30");
}

}  // namespace
