/*
 * Turns ad formats and ad states into text. The switches have no default case, and a value outside
 * the enumerators ends up with the same text as Unknown or None.
 */
#include "game/config/ad_type.h"

namespace hl {

std::string_view AdTypeName(AdType type) {
  switch (type) {
    case AdType::Banner: return "Banner";
    case AdType::Interstitial: return "Interstitial";
    case AdType::Reward: return "Reward";
    case AdType::Unknown: break;
  }
  return "Unknown";
}

std::string_view AdStateName(AdState state) {
  switch (state) {
    case AdState::Loading: return "Loading";
    case AdState::Loaded: return "Loaded";
    case AdState::Show: return "Show";
    case AdState::End: return "End";
    case AdState::None: break;
  }
  return "None";
}

}  // namespace hl
