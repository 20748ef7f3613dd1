/*
 * Answers both "is this screen listening" and "is any screen listening" from a single shared list
 * of holders.
 */
#include "game/ads/mediation/rewarded_ad_screen.h"

#include <algorithm>

namespace hl {

std::vector<const RewardedAdScreen*>& RewardedAdScreen::Listening() {
  // Allocated once and never deleted, so a screen destroyed during program exit can still erase
  // itself.
  static auto* listening = new std::vector<const RewardedAdScreen*>;
  return *listening;
}

void RewardedAdScreen::StopListening() {
  reward_.Reset();
  std::erase(Listening(), this);
}

bool RewardedAdScreen::listening() const {
  const auto& all = Listening();
  return std::find(all.begin(), all.end(), this) != all.end();
}

bool RewardedAdScreen::AnyShown() { return !Listening().empty(); }

}  // namespace hl
