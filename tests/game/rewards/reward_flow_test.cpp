// The reward screens in the game scene: when they come up, and the calendar across a reload.
#include <gtest/gtest.h>

#include "engine/store/preference_store.h"
#include "engine/ui/button.h"
#include "game/ads/mediation/rewarded_ad_screen.h"
#include "game/core/run/game_manager.h"
#include "game/screens/daily_rewards/daily_rewards.h"
#include "game/screens/daily_rewards/daily_rewards_interface.h"
#include "engine/ui/canvas_group.h"
#include "game/screens/rewards/online_reward.h"
#include "game/screens/rewards/reward_screens_flow.h"
#include "game/core/ui/panel_names.h"
#include "game/core/ui/ui_manager.h"
#include "tests/game/hazards/level_scene.h"

using namespace hl;
using GameModule::Retention::DailyRewards;
using GameModule::Retention::DailyRewardsInterface;

namespace {

// False also while there is no UIManager, so a check cannot crash between scenes.
bool Shown(const char* panel) { return UIManager::Instance && UIManager::Instance->IsShown(panel); }
// Looks the panel up on each call because a reload replaces it, and a kept pointer would belong to
// the old scene. Null when the manager, the panel or its component is missing.
DailyRewardsInterface* Calendar() {
  GameObject* p = UIManager::Instance ? UIManager::Instance->GetPanel("DailyRewardPanel") : nullptr;
  return p ? p->GetComponent<DailyRewardsInterface>() : nullptr;
}

TEST(RewardFlowTest, FirstLaunchOpensTheCalendarAndTheDebugReloadBuildsAWorkingOne) {
  // Set before the scene is built and cleared right after, so the flag does not leak into later
  // tests.
  DailyRewardsInterface::forceDebug = true;  // --debug-calendar
  test::LevelScene scene(true, [] { PreferenceStore::SetString("LastRewardTime", ""); });  // never claimed
  DailyRewardsInterface::forceDebug = false;
  ASSERT_NE(Calendar(), nullptr);
  EXPECT_TRUE(Calendar()->panel->activeSelf());
  DailyRewards* before = DailyRewards::Instance();
  ASSERT_NE(before, nullptr);

  Calendar()->buttonReloadScene->Click();
  scene.Frames(2);
  DailyRewards* after = DailyRewards::Instance();
  ASSERT_NE(after, nullptr) << "the reloaded scene's calendar took over";
  // The instance must be the component on the panel now in the scene, not one left over from
  // before the reload.
  EXPECT_EQ(Calendar()->GetComponent<DailyRewards>(), after);
  EXPECT_TRUE(Calendar()->panel->activeSelf()) << "and works: day 1 still waits";
  Calendar()->buttonClaim->Click();
  // The claim reaching the store shows that the new window's button is wired to the new calendar.
  EXPECT_EQ(PreferenceStore::GetInt("LastReward"), 1);
}

// The chest screen is triggered by NextLevelPanel closing, and only after a bonus level. Each case
// shows that panel for a frame, hides it and runs another frame, since the flow reacts during its
// frame update and not inside ShowPanel.
TEST(RewardFlowTest, PickAChestComesAfterTheClaimOfABonusLevelOnly) {
  test::LevelScene scene;
  EXPECT_FALSE(Calendar()->panel->activeSelf()) << "claimed today: the window stays closed";
  struct Case {
    bool bonus;
    bool chests;
  };
  for (Case c : {Case{false, false}, Case{true, true}}) {
    scene.BeginRoad(0, c.bonus);
    scene.gm().hasStart = true;  // under way
    scene.Frame();
    UIManager::Instance->ShowPanel("NextLevelPanel", true);
    scene.Frame();
    EXPECT_FALSE(Shown(PanelName::OpenBoxPanel)) << "not over the level-complete screen";
    UIManager::Instance->ShowPanel("NextLevelPanel", false);  // claimed
    scene.Frame();
    EXPECT_EQ(Shown(PanelName::OpenBoxPanel), c.chests) << (c.bonus ? "bonus" : "common");
    // Closes the chest screen so that the next case starts with none open.
    UIManager::Instance->ShowPanel(PanelName::OpenBoxPanel, false);
  }
}

// Each screen that pays for a rewarded ad counts while it is shown, without a list of them.
TEST(RewardFlowTest, TheBonusChestNeverOpensOverAnotherScreenThatPaysForAnAd) {
  test::LevelScene scene;
  GameObject* extras = UIManager::Instance->GetPanel("StartRewards");
  auto* flow = extras->GetComponent<RewardScreensFlow>();
  for (const char* payer : {"RevivePanel", "NextLevelPanel", "CustomizePanel"}) {
    UIManager::Instance->ShowPanel(payer, true);
    EXPECT_TRUE(RewardedAdScreen::AnyShown()) << payer;
    // Calls the handler directly, so the refusal has to come from the handler itself and not from
    // a hidden button.
    flow->OnClickBtnBonusChest();
    EXPECT_FALSE(Shown(PanelName::BonusChestPanel)) << payer;
    UIManager::Instance->ShowPanel(payer, false);
    // Hiding the screen must end its claim at once, with no frame in between; otherwise the next
    // round would start out blocked.
    EXPECT_FALSE(RewardedAdScreen::AnyShown()) << payer;
  }
  // The same call succeeds once no paying screen is up, which shows that the refusals above came
  // from those screens.
  flow->OnClickBtnBonusChest();
  EXPECT_TRUE(Shown(PanelName::BonusChestPanel));
  scene.Frame();
  EXPECT_FALSE(flow->btn_BonusChest->gameObject().activeSelf()) << "no second offer while it is up";
}

// The widgets follow the open panels once per frame, so a frame runs after each change before they
// are checked.
TEST(RewardFlowTest, TheStartWidgetsAreOnlyOnTheStartScreenItself) {
  test::LevelScene scene;
  auto* flow = UIManager::Instance->GetPanel("StartRewards")->GetComponent<RewardScreensFlow>();
  ASSERT_TRUE(Shown("StartPanel"));
  scene.Frame();
  EXPECT_TRUE(flow->startExtras->activeSelf());
  // The customize screen opens over the start screen: the online reward would sit on its cells.
  UIManager::Instance->ShowPanel("CustomizePanel", true);
  scene.Frame();
  EXPECT_FALSE(flow->startExtras->activeSelf());
  UIManager::Instance->ShowPanel("CustomizePanel", false);
  scene.Frame();
  EXPECT_TRUE(flow->startExtras->activeSelf());

  // The online reward pays for time in the game: it counts on during the run, out of sight.
  auto* online = flow->GetComponentInChildren<OnlineReward>();
  ASSERT_NE(online, nullptr);
  EXPECT_EQ(flow->onlineReward->alpha, 1.0f);
  // Hiding the start screen stands in for the run here; no road is begun.
  UIManager::Instance->ShowPanel("StartPanel", false);
  scene.Frame();
  const float left = online->countDown;
  scene.Seconds(2.0f);
  // The margin allows for the two seconds being made up of whole frames.
  EXPECT_NEAR(online->countDown, left - 2.0f, 0.1f);
  // Hidden through its canvas group instead of being switched off, so the countdown goes on while
  // nothing shows. Invisible alone would still catch taps, which is why blocksRaycasts has to be
  // off too.
  EXPECT_EQ(flow->onlineReward->alpha, 0.0f);
  EXPECT_FALSE(flow->onlineReward->blocksRaycasts) << "no tap lands on it during the run";
}

}  // namespace
