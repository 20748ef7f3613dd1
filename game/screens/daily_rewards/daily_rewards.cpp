#include "game/screens/daily_rewards/daily_rewards.h"

#include <cstdlib>

#include "engine/base/log.h"
#include "engine/base/report.h"
#include "engine/platform/round_trip_time.h"
#include "engine/store/preference_store.h"

namespace GameModule::Retention {
namespace {
using namespace std::chrono;
using hl::Log;
using hl::PreferenceStore;
}  // namespace

std::string_view RewardTypeName(RewardType type) {
  switch (type) {
    case RewardType::Coin: return "Coin";
    case RewardType::CarSkin: return "CarSkin";
    case RewardType::HumanSkin: return "HumanSkin";
    case RewardType::Decoration: return "Decoration";
  }
  return "";
}

void DailyRewards::InitializeTimer() {
  InitializeDate();
  if (isErrorConnect) {
    onInitialize.Invoke(true, errorMessage);
    return;
  }
  // The clock and the test offset must both be set before the check, and the event comes last
  // because its listeners read availableReward.
  LoadDebugTime();
  CheckRewards();
  onInitialize.Invoke(false, "");
}

void DailyRewards::OnApplicationPause(bool paused) {
  DailyRewardsCore::OnApplicationPause(paused);
  // Has to follow the base call, which refreshes `now` on resume.
  CheckRewards();
}

void DailyRewards::LoadDebugTime() { debugTime = hours(PreferenceStore::GetInt(DEBUG_TIME, 0)); }

void DailyRewards::CheckRewards() {
  const std::string stored = PreferenceStore::GetString(LAST_REWARD_TIME, "");
  lastReward = PreferenceStore::GetInt(LAST_REWARD, 0);
  const int calendarDays = static_cast<int>(rewards.size());
  if (PreferenceStore::HasKey(LAST_REWARD) && calendarDays > 0 && (lastReward < 1 || lastReward > calendarDays)) {
    // A hand-edited day off the calendar would offer a day without a card: it reads as the
    // nearest day, and the stored value stays until the next claim overwrites it.
    const int nearest = lastReward < 1 ? 1 : calendarDays;
    if (reportedBadDay_ != lastReward) {
      reportedBadDay_ = lastReward;
      Log::Warning(std::string("daily rewards: the stored \"") + LAST_REWARD + "\" value " + std::to_string(lastReward) +
                   " is not a day from 1 to " + std::to_string(calendarDays) + "; reading it as day " + std::to_string(nearest));
    }
    lastReward = nearest;
  }
  if (stored.empty()) {
    availableReward = 1;  // first use: day 1 at once
    return;
  }
  const auto parsed = hl::ParseRoundTrip(stored);
  if (!parsed) {
    // A damaged save: read as never claimed. The key stays as it is until the next claim
    // overwrites it, so nothing else of the save is touched.
    if (reportedBadTime_ != stored) {
      reportedBadTime_ = stored;
      Log::Warning(std::string("daily rewards: the stored \"") + LAST_REWARD_TIME + "\" value \"" + stored +
                   "\" is not a date-time; reading it as never claimed (day 1 offered)");
    }
    lastRewardTime = SmallestTime;
    lastReward = 0;
    availableReward = 1;
    return;
  }
  lastRewardTime = *parsed;
  const hl::Ticks diff = (now + debugTime) - lastRewardTime;
  DevLog(" Last claim was " + std::to_string(duration_cast<hours>(diff).count()) + " hours ago.");
  const auto days = std::llabs(diff.count()) / hl::Ticks(hours(24)).count();
  if (days == 0) {
    availableReward = 0;
  } else if (days == 1) {
    if (lastReward == static_cast<int>(rewards.size())) {
      availableReward = 1;
      lastReward = 0;
    } else {
      availableReward = lastReward + 1;
      DevLog(" Player can claim prize " + std::to_string(availableReward));
    }
  } else {
    availableReward = 1;
    lastReward = 0;
    DevLog(" Prize reset ");
  }
}

// Five hours after a claim this gives 19 h; it reaches zero at the same moment CheckRewards starts
// to count one day.
hl::Ticks DailyRewards::GetTimeDifference() const { return lastRewardTime - now - debugTime + hours(24); }

void DailyRewards::ClaimPrize() {
  if (availableReward >= 1) {
    const int day = availableReward;
    // The payout and the claim are one store transaction: a kill in between never leaves a paid
    // day claimable again, nor a claimed day unpaid.
    hl::PreferenceStore::Batch batch;
    onClaimPrize.Invoke(day);
    DevLog(" Reward [" + std::to_string(day) + "] Claimed!");
    PreferenceStore::SetInt(LAST_REWARD, day);
    PreferenceStore::SetString(LAST_REWARD_TIME, hl::FormatRoundTrip(now + debugTime));
    PreferenceStore::SetInt(DEBUG_TIME, static_cast<int>(duration_cast<hours>(debugTime).count()));
    // Like every report line of a stored change, it follows the commit.
    hl::PreferenceStore::AfterCommit([day] { hl::Report::Emit("daily_claim", {{"day", day}}); });
  } else {
    DevLog("Error! The player is trying to claim the same reward twice.", true);
  }
  CheckRewards();
}

Reward DailyRewards::GetReward(int day) const {
  if (day < 1 || day > static_cast<int>(rewards.size())) return {};
  return rewards[static_cast<size_t>(day - 1)];
}

void DailyRewards::Reset() {
  // Clears the store only. debugTime and lastRewardTime keep their values in memory, so the caller
  // has to reset them.
  PreferenceStore::DeleteKey(LAST_REWARD);
  PreferenceStore::DeleteKey(LAST_REWARD_TIME);
  PreferenceStore::DeleteKey(DEBUG_TIME);
}

}  // namespace GameModule::Retention
