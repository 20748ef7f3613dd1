#pragma once
// Builds the persistent app root in code, as the launch scene will hold it:
//   "GameNet" (GameNet, UmengManager)
//     "GameAd" (GameAd)  inactive until the root activates it
//     "GameAn" (GameAn)  inactive until the root activates it
// The root then starts the ad core and the analytics clients. Until a launch splash does it,
// `requestAllUnits` asks the core to request every unit (LoadAll).
//
// Returns the root that is in charge: the new one, or the earlier one when a root already
// exists (the new copy then removes itself without starting anything).
#include "engine/scene/game_object.h"

namespace hl {

GameObject* CreateAppRoot(bool requestAllUnits = true);

}  // namespace hl
