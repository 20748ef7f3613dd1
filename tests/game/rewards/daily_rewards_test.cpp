// The login calendar's claim rules, with the device clock pinned.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/platform/device_clock.h"
#include "engine/platform/round_trip_time.h"
#include "engine/store/preference_store.h"
#include "game/core/profile/decoration_data_manager.h"
#include "game/core/profile/skin_data_manager.h"
#include "game/core/profile/player_data.h"
#include "game/screens/daily_rewards/daily_rewards.h"
#include "game/screens/daily_rewards/integration_daily_rewards.h"
#include "tests/support/frame_driver.h"
#include "tests/support/report_capture.h"

namespace {
using namespace std::chrono;
using namespace GameModule::Retention;
using hl::DeviceClock;
using hl::LocalDateTime;
using hl::PreferenceStore;

// A fixed local time from which the tests count their offsets, so the age of a claim is exact
// whatever day they run on.
const LocalDateTime Noon = LocalDateTime(local_days(year(2026) / 3 / 10).time_since_epoch() + hours(12));

// Runs the calendar against a wiped store and a pinned clock. A test may first store an earlier
// claim; the calendar's first frame then compares that claim with the clock and sets
// availableReward, where 0 means nothing is due, and lastReward. ClaimPrize pays through
// onClaimPrize and writes the day and time back to the store. The stored claim must therefore be
// in place before Launch, and the rewards before the first frame.
class DailyRewardsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PreferenceStore::Close();
    PreferenceStore::DeleteAll();
    hl::PlayerData::ResetForTests();
    hl::SkinDataManager::ResetForTests();
    hl::DecorationDataManager::ResetForTests();
    Pin(Noon);
  }
  // The clock override and the log sink outlive a test, so both are dropped here even when an
  // assertion ended it early. Tests that leave their sink installed rely on this.
  void TearDown() override {
    DeviceClock::ClearOverride();
    hl::Log::SetSink(nullptr);
    hl::PlayerData::ResetForTests();
  }
  static void Pin(LocalDateTime t) { DeviceClock::SetOverride(time_point_cast<hl::LocalTime::duration>(t)); }
  // A seven-day calendar as it starts with the game scene: its first frame checks the rewards.
  DailyRewards* Launch() {
    auto* obj = hl::GameObject::Create("DailyRewardPanel");
    DailyRewards* d = obj->AddComponent<DailyRewards>();
    d->rewards.assign(7, Reward{RewardType::Coin, 100, ""});
    frames.Frame();
    return d;
  }
  // Writes the same two keys as a real claim, with the time in the round-trip format the calendar
  // parses.
  static void StoreClaim(int day, LocalDateTime at) {
    PreferenceStore::SetInt("LastReward", day);
    PreferenceStore::SetString("LastRewardTime", hl::FormatRoundTrip(at));
  }
  hl::test::FrameDriver frames;
};

// A claim less than 24 h old offers nothing, one from 24 h to just under 48 h offers the next day,
// and an older one starts again at day 1. With day 3 claimed, 47 h gives day 4, while 48 h gives
// day 1 and lastReward 0. A claim that lies in the future counts by its distance: 30 h ahead is
// due, 12 h ahead is not.
TEST_F(DailyRewardsTest, TheDayOfferedFollowsTheTimeSinceTheLastClaim) {
  struct Case {
    const char* what;
    hl::Ticks sinceClaim;
    int lastDay;
    int offered;  // 0 = nothing yet
    int lastAfter;
  };
  const Case cases[] = {
      {"23 h 59 min: not yet", hours(23) + minutes(59), 3, 0, 3},
      {"24 h: the next day", hours(24), 3, 4, 3},
      {"47 h: still the next day", hours(47), 3, 4, 3},
      {"48 h: the streak starts again", hours(48), 3, 1, 0},
      {"a week: the streak starts again", hours(24 * 7), 5, 1, 0},
      {"after the last day: day 1", hours(30), 7, 1, 0},
      {"clock set back 30 h: the next day", -hours(30), 3, 4, 3},
      {"clock set back 12 h: not yet", -hours(12), 3, 0, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PreferenceStore::DeleteAll();
    // A negative age puts the claim after noon, which is how the table models a clock that was set
    // back.
    StoreClaim(c.lastDay, Noon - c.sinceClaim);
    DailyRewards* d = Launch();
    EXPECT_EQ(d->availableReward, c.offered);
    EXPECT_EQ(d->lastReward, c.lastAfter);
    // Starting the streak again changes lastReward in memory only; the stored day stays as it was.
    EXPECT_EQ(PreferenceStore::GetInt("LastReward"), c.lastDay) << "only a claim writes the day";
    hl::Destroy(&d->gameObject());
    // Lets the destruction finish, so the next case starts without the old calendar as the
    // instance.
    frames.Frame();
  }
}

TEST_F(DailyRewardsTest, FirstLaunchOffersDayOneAndAClaimStartsTheCountdown) {
  DailyRewards* d = Launch();
  EXPECT_EQ(d->availableReward, 1);
  std::vector<int> paid;
  // Runs during ClaimPrize, while the store's batch is still open, so coins paid by a listener are
  // committed together with the claimed day.
  d->onClaimPrize.Add([&](int day) {
    EXPECT_TRUE(PreferenceStore::InBatch()) << "the payout belongs to the claim's transaction";
    paid.push_back(day);
  });
  std::vector<std::string> reported;
  {
    // Each line follows its commit: by the time "daily_claim" is out, the claim and its coins are.
    hl::test::ReportWatch watch([&](const nlohmann::json& line) {
      const std::string event = line["event"];
      reported.push_back(event);
      EXPECT_FALSE(PreferenceStore::InBatch()) << event << " was reported inside the claim's transaction";
    });
    d->ClaimPrize();
  }
  EXPECT_EQ(reported, std::vector<std::string>{"daily_claim"});
  EXPECT_EQ(paid, std::vector<int>{1});
  EXPECT_EQ(PreferenceStore::GetInt("LastReward"), 1);
  // Equality here also shows that the text format keeps the full precision of the time.
  EXPECT_EQ(hl::ParseRoundTrip(PreferenceStore::GetString("LastRewardTime")), d->now);
  // The default of -1 tells a stored 0 from a missing key.
  EXPECT_EQ(PreferenceStore::GetInt("DebugTime", -1), 0);
  EXPECT_EQ(d->availableReward, 0);

  d->ClaimPrize();  // nothing left: no second payout
  EXPECT_EQ(paid.size(), 1u);

  frames.Frame();
  d->TickTime();  // the window ticks the calendar's clock every frame
  // One frame after the claim slightly less than 24 h remain, which shows as 23:59:59 because the
  // fraction of a second is cut off.
  EXPECT_EQ(DailyRewards::GetFormattedTime(d->GetTimeDifference()), "23:59:59");
  // The app keeps running past the 24 hours (frame time advances `now`).
  d->now += hours(24);
  // Zero or less means the wait is over.
  EXPECT_LE(d->GetTimeDifference().count(), 0);
  d->CheckRewards();
  EXPECT_EQ(d->availableReward, 2);
}

// debugTime is added to the clock when the age of the claim is worked out. 24 h 30 min therefore
// makes day 2 due at once, and the claim stores it as 24, without the half hour.
TEST_F(DailyRewardsTest, DebugTimeCountsTowardsTheClaimAndIsStoredInWholeHours) {
  DailyRewards* d = Launch();
  d->ClaimPrize();
  d->debugTime += hours(24) + minutes(30);
  d->CheckRewards();
  EXPECT_EQ(d->availableReward, 2);
  d->ClaimPrize();
  EXPECT_EQ(PreferenceStore::GetInt("DebugTime"), 24);
  EXPECT_EQ(PreferenceStore::GetInt("LastReward"), 2);
  d->Reset();
  for (const char* key : {"LastReward", "LastRewardTime", "DebugTime"}) EXPECT_FALSE(PreferenceStore::HasKey(key)) << key;
}

// An unreadable time makes the stored day worthless too: day 4 is ignored, lastReward becomes 0
// and day 1 is offered. Only the calendar's own data is affected, which the untouched coin balance
// shows.
TEST_F(DailyRewardsTest, ADamagedClaimTimeReadsAsNeverClaimedWithOneLogLine) {
  PreferenceStore::SetInt("LastReward", 4);
  PreferenceStore::SetString("LastRewardTime", "24/12/2026 garbage");
  PreferenceStore::SetInt("PLAYER_COIN", 320);
  std::vector<std::string> warnings;
  hl::Log::SetSink([&](hl::LogLevel level, std::string_view line) {
    // Counts everything above plain information, so an extra error would break the single-line
    // check as well.
    if (level != hl::LogLevel::Info) warnings.emplace_back(line);
  });
  DailyRewards* d = Launch();
  d->CheckRewards();  // checked again: still one line
  EXPECT_EQ(d->availableReward, 1);
  EXPECT_EQ(d->lastReward, 0);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("LastRewardTime"), std::string::npos);
  EXPECT_NE(warnings[0].find("24/12/2026 garbage"), std::string::npos);
  EXPECT_EQ(PreferenceStore::GetInt("PLAYER_COIN"), 320);
  // Claiming repairs the key.
  d->ClaimPrize();
  EXPECT_EQ(PreferenceStore::GetInt("LastReward"), 1);
  EXPECT_TRUE(hl::ParseRoundTrip(PreferenceStore::GetString("LastRewardTime")));
}

// Stored days are clamped to 1 to 7 before the usual rules apply. A stored 0 reads as 1, so after
// 30 h day 2 is due; a stored 9 reads as 7, the last day, so after 30 h the calendar wraps to day
// 1.
TEST_F(DailyRewardsTest, AStoredDayOffTheCalendarReadsAsTheNearestDayWithOneWarning) {
  struct Case {
    int stored;
    hl::Ticks sinceClaim;
    int readAs, offered;
  } cases[] = {{0, hours(30), 1, 2}, {-3, hours(20), 1, 0}, {9, hours(30), 7, 1}, {1000, hours(30), 7, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    PreferenceStore::DeleteAll();
    StoreClaim(c.stored, Noon - c.sinceClaim);
    std::vector<std::string> warnings;
    hl::Log::SetSink([&](hl::LogLevel level, std::string_view line) {
      if (level != hl::LogLevel::Info) warnings.emplace_back(line);
    });
    DailyRewards* d = Launch();
    d->CheckRewards();  // every frame of the window may check again: still one line
    // The sink refers to this round's vector, so it is removed before the vector goes away.
    hl::Log::SetSink(nullptr);
    EXPECT_EQ(d->availableReward, c.offered);
    // An offer of day 1 means the calendar started over, which resets lastReward to 0; otherwise
    // it holds the clamped day.
    EXPECT_EQ(d->lastReward, c.offered == 1 ? 0 : c.readAs);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("LastReward"), std::string::npos);
    EXPECT_EQ(PreferenceStore::GetInt("LastReward"), c.stored) << "kept until the next claim";
    hl::Destroy(&d->gameObject());
    frames.Frame();
  }
}

// Twenty hours after the claim nothing is due. Five more while paused make 25, so the resume has
// to read the clock and check the rewards again to offer day 3.
TEST_F(DailyRewardsTest, ResumeReadsTheDeviceClockAgain) {
  StoreClaim(2, Noon - hours(20));
  DailyRewards* d = Launch();
  EXPECT_EQ(d->availableReward, 0);
  Pin(Noon + hours(5));  // the phone slept five hours
  hl::SceneManager::BroadcastApplicationPause(true);
  hl::SceneManager::BroadcastApplicationPause(false);
  EXPECT_EQ(d->now, Noon + hours(5));
  EXPECT_EQ(d->availableReward, 3);
}

TEST_F(DailyRewardsTest, ADestroyedCalendarLeavesNoInstanceBehind) {
  DailyRewards* first = Launch();
  EXPECT_EQ(DailyRewards::Instance(), first);
  hl::Destroy(&first->gameObject());
  frames.Frame();
  EXPECT_EQ(DailyRewards::Instance(), nullptr);
  DailyRewards* second = Launch();  // the scene built again (debug reload)
  EXPECT_EQ(DailyRewards::Instance(), second);
  // Nothing was claimed in between, so the new calendar again offers day 1.
  EXPECT_EQ(second->availableReward, 1);
}

// Calls the payer directly, with days counted from 1, so each kind of prize is tested without
// waiting for the calendar. The skin and decoration entries carry no id of their own: the payer
// picks it by day, and once that skin is owned it unlocks a random locked one of the same kind.
TEST_F(DailyRewardsTest, EachKindOfDayPaysItsOwnPrizeFirstThenARandomOne) {
  using hl::SkinDataManager;
  auto* obj = hl::GameObject::Create("DailyRewardPanel");
  DailyRewards* d = obj->AddComponent<DailyRewards>();
  // Filled in by hand instead of through Launch, because the list has to be in place before the
  // first frame checks it.
  d->rewards = {{RewardType::Coin, 120, ""},     {RewardType::CarSkin, 0, ""}, {RewardType::HumanSkin, 0, ""},
                {RewardType::HumanSkin, 0, ""},  {RewardType::Decoration, 0, ""}, {RewardType::Coin, 0, ""},
                {RewardType::HumanSkin, 0, ""}};
  auto* pay = obj->AddComponent<IntegrationDailyRewards>();
  auto lockedHumanSkins = [] { return SkinDataManager::GetLockedSkinList(18).size(); };
  // Car skins come as two separate lists, so both counts are added.
  auto lockedCarSkins = [] { return SkinDataManager::GetLockedSkinList(0).size() + SkinDataManager::GetLockedSkinList(9).size(); };

  pay->OnClaimPrizeDailyRewards(1);
  EXPECT_EQ(hl::PlayerData::GetInstance()->Coin(), 120);
  pay->OnClaimPrizeDailyRewards(2);
  EXPECT_TRUE(SkinDataManager::Getdata(15)->hasUnlocked);
  // Counted after skin 15 is unlocked, so the drop of one belongs to the repeated claim alone.
  const size_t carsLocked = lockedCarSkins();
  pay->OnClaimPrizeDailyRewards(2);  // skin 15 owned: a random car skin
  EXPECT_EQ(lockedCarSkins(), carsLocked - 1);

  const size_t humansLocked = lockedHumanSkins();
  pay->OnClaimPrizeDailyRewards(3);  // a human skin on a day other than 4 and 7 pays nothing
  EXPECT_EQ(lockedHumanSkins(), humansLocked);
  pay->OnClaimPrizeDailyRewards(4);
  EXPECT_TRUE(SkinDataManager::Getdata(21)->hasUnlocked);
  pay->OnClaimPrizeDailyRewards(7);
  EXPECT_TRUE(SkinDataManager::Getdata(23)->hasUnlocked);
  pay->OnClaimPrizeDailyRewards(7);  // 23 owned: a random human skin
  // Three fewer: 21, 23 and the random one. Day 3 added none.
  EXPECT_EQ(lockedHumanSkins(), humansLocked - 3);

  pay->OnClaimPrizeDailyRewards(5);
  EXPECT_TRUE(hl::DecorationDataManager::GetData(2)->hasUnlocked);
  // The decoration is put to use as well as unlocked.
  EXPECT_EQ(hl::DecorationDataManager::CurDecorationId(), 2);

  // Claimed through the calendar, the payout and the claim are stored together.
  frames.Frame();
  // The direct calls above stored no claim, so the first frame offered day 1. It pays another 120
  // coins, which makes 240 in memory and in the store.
  d->ClaimPrize();
  EXPECT_EQ(PreferenceStore::GetInt("LastReward"), 1);
  EXPECT_EQ(hl::PlayerData::GetInstance()->Coin(), 240);
  EXPECT_EQ(PreferenceStore::GetInt("PLAYER_COIN"), 240);
}

}  // namespace
