#pragma once
// DailyRewards: the login calendar's claim rules and what they keep in the preference store.
// The next day can be claimed 24 h after the last claim and until 48 h after it; later, or
// after the last day of the calendar, the calendar starts again at day 1. The distance is taken
// without its sign, so a clock set back by a day counts like a day forward.
#include <optional>
#include <string>
#include <vector>

#include "game/screens/daily_rewards/daily_reward.h"
#include "game/screens/daily_rewards/daily_rewards_core.h"

namespace GameModule::Retention {

class DailyRewards : public DailyRewardsCore<DailyRewards> {
 public:
  static constexpr const char* LAST_REWARD_TIME = "LastRewardTime";
  static constexpr const char* LAST_REWARD = "LastReward";
  static constexpr const char* DEBUG_TIME = "DebugTime";
  static constexpr const char* FMT = "O";  // the round-trip date text (engine/platform/round_trip_time.h)
  // The earliest date-time: a reset calendar's last claim.
  static constexpr hl::LocalDateTime SmallestTime{std::chrono::local_days{std::chrono::year(1) / 1 / 1}};

  std::vector<Reward> rewards;  // the calendar; day d is entry d - 1 (from the scene)
  hl::LocalDateTime lastRewardTime = SmallestTime;
  int availableReward = 0;  // the day that can be claimed now; 0 = none
  int lastReward = 0;       // the day claimed last; 0 = none
  bool keepOpen = true;     // open at start even with nothing to claim; stay open after the message
  hl::Event<int> onClaimPrize;  // (day), raised inside the claim's store transaction
  hl::Ticks debugTime{0};       // test offset added to `now`

  void InitializeTimer();
  // Recomputes availableReward and lastReward from the store and the clock.
  void CheckRewards();
  // Pays and stores the claimable day, all in one store transaction.
  void ClaimPrize();
  // Time left until the next claim becomes possible (zero or negative when it is).
  hl::Ticks GetTimeDifference() const;
  void LoadDebugTime();
  Reward GetReward(int day) const;  // a plain record for a day outside the calendar
  void Reset();
  std::string GetLastRewardKey() const { return LAST_REWARD; }
  std::string GetLastRewardTimeKey() const { return LAST_REWARD_TIME; }
  std::string GetDebugTimeKey() const { return DEBUG_TIME; }

 protected:
  void Start() override { InitializeTimer(); }
  void OnApplicationPause(bool paused) override;

 private:
  std::string reportedBadTime_;  // a damaged stored time is logged once
  std::optional<int> reportedBadDay_;  // and a stored day off the calendar
};

}  // namespace GameModule::Retention
