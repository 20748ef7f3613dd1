#pragma once
// IntegrationDailyRewards: gives a claimed calendar day to the player — coins to the profile,
// skins and decorations through their catalogues (first the calendar's own pick: car skin 15,
// human skins 21 on day 4 and 23 on day 7, decoration 2; once owned, a random one).
#include "engine/events/event.h"
#include "engine/scene/component.h"

namespace GameModule::Retention {

class DailyRewards;

class IntegrationDailyRewards : public hl::Behaviour<IntegrationDailyRewards> {
 public:
  static constexpr int FirstCarSkinId = 15;
  static constexpr int DayFourHumanSkinId = 21;
  static constexpr int DaySevenHumanSkinId = 23;
  static constexpr int FirstDecorationId = 2;

  hl::Ref<DailyRewards> dailyRewards;  // on the same object

  void OnClaimPrizeDailyRewards(int day);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  hl::ScopedSubscription prizeClaimed_;  // while enabled
};

}  // namespace GameModule::Retention
