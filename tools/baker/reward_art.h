#pragma once
// The reward screens' pictures: calendar card backgrounds ("RewardClaim", "RewardUnclaim"), the
// calendar's day pictures, the chests, keys, card faces and backs, coin piles and window panels,
// all under "UI/Rewards/" except the two card backgrounds the calendar loads by their own names.
#include "tools/baker/bake_context.h"

namespace hl::baker {

void BakeRewardArt(BakeContext& ctx);

}  // namespace hl::baker
