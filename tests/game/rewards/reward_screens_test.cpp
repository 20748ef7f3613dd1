// The reward screens as the scene builds them from their templates, driven frame by frame and
// tapped through their buttons.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/platform/device_clock.h"
#include "engine/app/register_engine_components.h"
#include "engine/resources/resources.h"
#include "engine/store/preference_store.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/profile/skin_data_manager.h"
#include "game/core/profile/player_data.h"
#include "game/scenes/register_game_components.h"
#include "game/ads/mediation/game_ad.h"
#include "game/screens/rewards/bonus_chest_panel.h"
#include "game/screens/daily_rewards/daily_reward_ui.h"
#include "game/screens/daily_rewards/daily_rewards.h"
#include "game/screens/daily_rewards/daily_rewards_interface.h"
#include "game/screens/rewards/online_reward.h"
#include "game/screens/rewards/open_box_interface.h"
#include "game/screens/rewards/open_box_rewards.h"
#include "game/screens/rewards/reward_ui_item.h"
#include "tests/support/frame_driver.h"

using namespace hl;

namespace {

// Opens each reward screen, moves simulated time on through the frame driver, and reads the
// outcome back from coins, labels and active flags. Coins sit in the PlayerData singleton and
// claims in PreferenceStore, so the fixture wipes both, along with the skin data, before each
// test. Tweens advance from a hook that runs after each frame's updates, so card turns and fades
// move along with the components' own timers. CalendarWindowTest adds a pinned clock on top of
// this, because its tests compare countdown texts to the second.
class RewardScreensTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    RegisterEngineComponents();
    RegisterGameComponents();
  }
  void SetUp() override {
    PreferenceStore::Close();
    PreferenceStore::DeleteAll();
    PlayerData::ResetForTests();
    SkinDataManager::ResetForTests();
    Log::SetQuiet(true);
    // Passes the same frame length for both arguments, so Seconds() moves animations by exactly
    // the time the component timers see.
    frames.afterUpdates = [this] { TweenManager::Instance().Update(frames.dt, frames.dt); };
  }
  void TearDown() override {
    // The tween manager is shared by all tests; a tween left running would be stepped by the next
    // test's frames.
    Tween::KillAll();
    // The override is set by CalendarWindowTest, which has no teardown of its own and relies on
    // this line.
    DeviceClock::ClearOverride();
    Log::SetQuiet(false);
    PlayerData::ResetForTests();
    SkinDataManager::ResetForTests();
  }
  // A screen from its template, shown.
  GameObject& Show(const char* templatePath) {
    TemplateRef t = Resources::LoadTemplate(templatePath);
    EXPECT_NE(t, nullptr) << templatePath;
    GameObject& screen = Instantiate(*t);
    screen.SetActive(true);
    // One frame passes after activation, so callers see the screen after its first update and not
    // as the template left it.
    frames.Frame();
    return screen;
  }
  static int Coins() { return PlayerData::GetInstance()->Coin(); }
  test::FrameDriver frames;
};

TEST_F(RewardScreensTest, PickAChestTakesThreeKeysAndAFourthTapDoesNothing) {
  GameObject& screen = Show("ui/OpenBoxPanel");
  auto* box = screen.GetComponent<OpenBoxInterface>();
  auto* rewards = screen.GetComponent<OpenBoxRewards>();
  ASSERT_EQ(box->items.size(), 9u);
  frames.Seconds(1);  // the keys have faded in
  // Key i is child i of keysParent, and the image on its first child carries the fade: alpha 1 is
  // a key still held, 0 a spent one.
  auto keyAlpha = [&](int i) { return box->keysParent->gameObject().child(i)->child(0)->GetComponent<Image>()->color().a; };
  for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(keyAlpha(i), 1) << "key " << i;

  // Copied before any tap, because each pick takes its reward off the list: ten entries at an
  // opening, seven after three picks. Cards 4, 0 and 8 are tapped, yet payment is expected in list
  // order, so the reward follows the order of picking and not the card's place.
  const std::vector<Reward> dealt(rewards->rewards.begin(), rewards->rewards.begin() + 3);
  int expected = 0;
  const int taps[] = {4, 0, 8};
  for (int pick = 0; pick < 3; ++pick) {
    box->items[taps[pick]]->mBtn->Click();
    frames.Seconds(1);
    expected += dealt[pick].num;
    EXPECT_EQ(Coins(), expected) << "pick " << pick;
    // Pick 0 empties key 2, pick 1 key 1 and pick 2 key 0. The check below, that the next key is
    // still held, stops before the last pick, where its index would be -1.
    EXPECT_FLOAT_EQ(keyAlpha(2 - pick), 0) << "keys vanish from the last";
    if (pick < 2) {
      EXPECT_FLOAT_EQ(keyAlpha(1 - pick), 1);
    }
    RewardUIItem* card = box->items[taps[pick]].get();
    // A half turn about the y axis is a quaternion with y at 1 or -1, depending on the direction
    // turned, hence the absolute value. A card still face down has no rotation, so its w is 1.
    EXPECT_NEAR(std::abs(card->transform().localRotation().y), 1, 1e-3) << "turned over";
    EXPECT_EQ(card->text_Money->text(), std::to_string(dealt[pick].num));
  }
  ASSERT_TRUE(box->btn_Close->gameObject().activeSelf()) << "a way out once the keys are spent";

  // The extra tap must neither pay nor use up a reward: the list stays at 10 - 3 = 7.
  box->items[1]->mBtn->Click();  // no key left
  frames.Seconds(1);
  EXPECT_EQ(Coins(), expected);
  EXPECT_EQ(rewards->rewards.size(), 7u);
  EXPECT_NEAR(box->items[1]->transform().localRotation().w, 1, 1e-6) << "still face down";

  box->btn_Close->Click();
  EXPECT_FALSE(screen.activeSelf());
  // The same instance is activated again, not a new one, so whatever belongs to a single opening
  // has to be set up on activation.
  screen.SetActive(true);  // the next opening: three keys, cards face down, a fresh list
  frames.Frame();
  EXPECT_EQ(box->keyNum, 3);
  EXPECT_EQ(rewards->rewards.size(), 10u);
  EXPECT_NEAR(box->items[4]->transform().localRotation().w, 1, 1e-6);
  EXPECT_FALSE(box->btn_Close->gameObject().activeSelf());
}

TEST_F(RewardScreensTest, TheDisplayShowsTheSkinOnOfferOrTheMoneyPicture) {
  GameObject& screen = Show("ui/OpenBoxPanel");
  auto* box = screen.GetComponent<OpenBoxInterface>();
  auto* rewards = screen.GetComponent<OpenBoxRewards>();
  EXPECT_EQ(box->image_SkinDisplay->spriteName(), "HumanSkinDisplays/" + std::to_string(rewards->bestReward.num));
  for (int id = 19; id <= 27; ++id) SkinDataManager::Unlock(id);
  // No frame is driven between switching the screen back on and the check, so the picture must be
  // chosen during activation itself. With skins 19 to 27 unlocked the choice falls to the money
  // sprite.
  screen.SetActive(false);
  screen.SetActive(true);
  EXPECT_EQ(box->image_SkinDisplay->spriteName(), box->moneySprite);
}

TEST_F(RewardScreensTest, BonusChestPaysOnceForTheAdAndClosesItself) {
  GameObject& screen = Show("ui/BonusChestPanel");
  auto* chest = screen.GetComponent<BonusChestPanel>();
  EXPECT_FALSE(chest->btn_Skip->gameObject().activeSelf());
  frames.Seconds(2.1f);
  EXPECT_TRUE(chest->btn_Skip->gameObject().activeSelf());
  chest->btn_Open->Click();
  EXPECT_FALSE(chest->btn_Open->gameObject().activeSelf());
  EXPECT_TRUE(screen.activeSelf()) << "waits for the ad";
  // The reward event is static and reaches whoever listens, so the chest pays only because its own
  // button was tapped first. The same event raised after the screen has closed leaves the coins at
  // 764.
  GameAd::EventUserRewardReceived.Invoke();
  EXPECT_EQ(Coins(), 764);
  EXPECT_TRUE(chest->moneyText->activeSelf());
  EXPECT_FALSE(chest->chestImage->activeSelf());
  // Brackets the closing delay: still open 1.4 s after the reward, gone by 1.6 s.
  frames.Seconds(1.4f);
  EXPECT_TRUE(screen.activeSelf());
  frames.Seconds(0.2f);
  EXPECT_FALSE(screen.activeSelf());
  GameAd::EventUserRewardReceived.Invoke();  // an ad for another screen
  EXPECT_EQ(Coins(), 764);

  // The second opening has to hold the skip button back and bring it out again like the first;
  // leaving by it adds no coins.
  screen.SetActive(true);  // skipped this time
  frames.Seconds(2.1f);
  chest->btn_Skip->Click();
  EXPECT_FALSE(screen.activeSelf());
  EXPECT_EQ(Coins(), 764);
}

TEST(OnlineRewardTest, CountdownTextIsWholeMinutesAndTwoDigitSeconds) {
  struct Case {
    float seconds;
    const char* text;
  };
  // Fractions are cut, never rounded: 179.99 gives 2:59 and 65.9 gives 1:05. Seconds are padded to
  // two digits and minutes are not, so 7.5 reads 0:07 and 600 reads 10:00.
  for (Case c : {Case{180, "3:00"}, Case{179.99f, "2:59"}, Case{65.9f, "1:05"}, Case{7.5f, "0:07"}, Case{0, "0:00"},
                 Case{600, "10:00"}})
    EXPECT_EQ(OnlineReward::FormatCountDown(c.seconds), c.text) << c.seconds;
}

TEST_F(RewardScreensTest, OnlineRewardPaysThreeTimesThenHides) {
  GameObject* widget = GameObject::Create("OnlineReward");
  widget->SetActive(false);  // wakes below with its references set, as from the scene
  GameObject* button = GameObject::Create("Button", &widget->transform());
  Button* b = button->AddComponent<Button>();
  Text* countDown = GameObject::Create("CountDown", &widget->transform())->AddComponent<Text>();
  auto* online = widget->AddComponent<OnlineReward>();
  online->btn_GetReward = b;
  online->text_CountDown = countDown;
  widget->SetActive(true);
  frames.Frame();
  // The countdown starts from 180 s and one frame has already passed, so the cut-off fraction
  // shows as 2:59.
  EXPECT_EQ(countDown->text(), "2:59");

  struct Step {
    float wait;
    int coins;
  };
  int total = 0;
  // The third wait is a minute longer than the others. The running total goes 30, 90, 190.
  for (Step s : {Step{180, 30}, Step{180, 60}, Step{240, 100}}) {
    // Stops about a second short to try an early tap, then goes 0.1 s beyond the mark so that
    // frame rounding cannot leave the reward unready.
    frames.Seconds(s.wait - 1);
    b->Click();  // not ready yet: nothing
    EXPECT_EQ(Coins(), total);
    frames.Seconds(1.1f);
    EXPECT_TRUE(online->isReady);
    EXPECT_TRUE(Tween::IsTweening(button->transform())) << "wiggles while ready";
    b->Click();
    total += s.coins;
    EXPECT_EQ(Coins(), total);
    frames.Frame();
  }
  EXPECT_FALSE(widget->activeSelf());
  EXPECT_EQ(online->rewardTimes, 4);
}

class CalendarWindowTest : public RewardScreensTest {
 protected:
  void SetUp() override {
    RewardScreensTest::SetUp();
    // Holds local time at nine in the morning of a fixed day. It comes after the base setup, and
    // the window reads it when a test shows the panel.
    DeviceClock::SetOverride(LocalTime(std::chrono::local_days(std::chrono::year(2026) / 5 / 20).time_since_epoch() +
                                       std::chrono::hours(9)));
  }
};

TEST_F(CalendarWindowTest, OpensByItselfWhenARewardWaitsAndCountsDownAfterTheClaim) {
  using namespace GameModule::Retention;
  // The flag is static, so it is set before the panel opens and cleared right afterwards, or later
  // tests would open with the debug buttons.
  DailyRewardsInterface::forceDebug = true;  // --debug-calendar
  GameObject& screen = Show("ui/DailyRewardPanel");
  DailyRewardsInterface::forceDebug = false;
  auto* window = screen.GetComponent<DailyRewardsInterface>();
  auto* calendar = screen.GetComponent<DailyRewards>();
  ASSERT_EQ(window->dailyRewardsUI.size(), 7u);
  EXPECT_FALSE(calendar->keepOpen);
  EXPECT_TRUE(window->panel->activeSelf());
  EXPECT_TRUE(window->panelDebug->activeSelf());
  EXPECT_EQ(window->textTimeDue->text(), "You can claim your reward!");

  window->buttonClaim->Click();
  EXPECT_EQ(Coins(), 100);
  EXPECT_TRUE(window->panelReward->activeSelf());
  EXPECT_EQ(window->textReward->text(), "You got 100 Coin!");
  EXPECT_FALSE(window->buttonClaim->gameObject().activeSelf());
  // The next reward is due 24 hours after the claim; the little time gone since then makes the
  // text 23:59:59.
  frames.Frame();
  EXPECT_EQ(window->textTimeDue->text(), "Come back in 23:59:59 for your next reward");
  window->buttonCloseReward->Click();
  EXPECT_FALSE(window->panel->activeSelf()) << "keepOpen false: the message closes the window";

  // Debug: a day later at once; the claim stores the offset in whole hours.
  window->panel->SetActive(true);  // opened again from the start screen
  window->buttonAdvanceDay->Click();
  EXPECT_EQ(calendar->availableReward, 2);
  window->buttonClaim->Click();
  EXPECT_EQ(PreferenceStore::GetInt("DebugTime"), 24);
  EXPECT_EQ(PreferenceStore::GetInt("LastReward"), 2);
  // Day 1 paid 100 and day 2 adds 200.
  EXPECT_EQ(Coins(), 300);
  // Claimed days carry their mark; the days to come do not.
  for (size_t i = 0; i < window->dailyRewardsUI.size(); ++i)
    EXPECT_EQ(window->dailyRewardsUI[i]->claimedMark->activeSelf(), i < 2) << "day " << i + 1;

  // An hour on changes nothing yet; reset forgets the calendar and the next frame offers day 1.
  window->buttonCloseReward->Click();
  window->panel->SetActive(true);
  window->buttonAdvanceHour->Click();
  // Zero means nothing to claim: one hour of the 24 has passed since the second claim.
  EXPECT_EQ(calendar->availableReward, 0);
  window->buttonReset->Click();
  // The debug offset has to go too, or the fresh calendar would still run a day ahead.
  for (const char* key : {"LastReward", "LastRewardTime", "DebugTime"}) EXPECT_FALSE(PreferenceStore::HasKey(key)) << key;
  frames.Frame();
  EXPECT_EQ(calendar->availableReward, 1);
  EXPECT_TRUE(window->buttonClaim->gameObject().activeSelf());
  EXPECT_EQ(window->textTimeDue->text(), "You can claim your reward!");
}

TEST_F(CalendarWindowTest, StaysClosedWithNothingToClaim) {
  using namespace GameModule::Retention;
  // Stored before the panel is shown, so it opens on a claim made an hour before the pinned time.
  // That leaves 23 hours, shown as 22:59:59 after the first frame.
  PreferenceStore::SetInt("LastReward", 1);
  PreferenceStore::SetString("LastRewardTime", "2026-05-20T08:00:00.0000000");
  GameObject& screen = Show("ui/DailyRewardPanel");
  auto* window = screen.GetComponent<DailyRewardsInterface>();
  EXPECT_FALSE(window->panel->activeSelf());
  EXPECT_FALSE(window->panelDebug->activeSelf()) << "debug buttons are off in the shipped scene";
  EXPECT_EQ(window->textTimeDue->text(), "Come back in 22:59:59 for your next reward");
  // Reaching the next day while the game runs makes it claimable without reopening.
  screen.GetComponent<DailyRewards>()->now += std::chrono::hours(23);
  // With 23 hours added, a full 24 have passed since the stored claim, and a single update has to
  // notice it.
  frames.Frame();
  EXPECT_TRUE(window->readyToClaim);
  EXPECT_TRUE(window->buttonClaim->gameObject().activeSelf());
}

}  // namespace
