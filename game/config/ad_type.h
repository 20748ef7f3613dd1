#pragma once
// The ad formats the mediation core handles, and the five states of an ad unit.
#include <cstdint>
#include <string_view>

namespace hl {

enum class AdType : int32_t { Unknown = 0, Banner = 1, Interstitial = 2, Reward = 3 };

enum class AdState : int32_t { None = 0, Loading = 1, Loaded = 2, Show = 3, End = 4 };

// Names as the run report writes them.
std::string_view AdTypeName(AdType type);
std::string_view AdStateName(AdState state);

}  // namespace hl
