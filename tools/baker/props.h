#pragma once
// Level props and hazards, on "Textures/Palette" (the finish line on "Textures/Checker").
//
//   Props/RoadStart    start platform, 3.2 wide × 3 long, top at y = 0, reaching back to z = -3
//   Props/RoadEnd      end platform, 4.4 × 4.4 from z = 0 forward, chest podium at z = 2.4
//   Props/FinishLine   chequered strip 3.2 × 0.8 and an arch 2.5 tall over it
//   Props/ChestBody    0.8 × 0.45 × 0.55 chest; its lid hinges at (0, 0.45, -0.275)
//   Props/ChestLid     origin on the hinge, lid over +z; opens about x with negative angles
//   Props/Coin         upright coin, radius 0.3, facing z, origin at its centre
//   Props/CoinPile     a mound of coins about 1 across, origin on the ground
//   Props/FinishFlag   drum with a pennant: the base of the finish-zone confetti
//   Bob                pendulum: pivot at the origin, arm and ball hanging 3.3 down -y
//   Props/Hammer       pivot at the handle's end (origin), handle up +y, head striking along x
//   Props/TurningBar   3.4-long bar on a post, turning about y through the origin
//   Props/ShuttleBlock 1.2 × 0.9 × 0.8 striped block
//   Props/Spinner      cross of four arms 1.3 long, spinning about y
//   Props/SpringBlock  block on a coil spring, 1 tall
//   Props/HazardFrame  gate over a hazard: posts at x = ±3.8, a beam across at y = 3.5..3.7
#include "tools/baker/bake_context.h"

namespace hl::baker {

void BakeProps(BakeContext& ctx);

}  // namespace hl::baker
