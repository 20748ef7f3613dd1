/*
 * Answers true on each call without consulting any hazard state.
 */
#include "game/core/hazard_radar.h"

namespace hl {

bool HazardRadar::SafeToDrive() { return true; }

}  // namespace hl
