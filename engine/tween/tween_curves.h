#pragma once
// Shapes of the composite tweens as pure functions of normalised time, so they can be tested
// (and reused) without a tween running. All are exactly zero at t = 0 and t = 1.
#include <cstdint>

#include "engine/base/math.h"

namespace hl::TweenCurves {

// Number of half swings of a punch or shake: about `vibrato` per second, at least 2.
int SwingCount(float duration, int vibrato);

// Punch: the factor of the punch vector at time t. Swings out to +1, back past the start to
// -elasticity (0..1), out again, ..., each half swing smaller, ending at rest.
float Punch(float t, int swings, float elasticity);

// Shake: an offset with components within -1..1 (scaled by the caller's strength), a new
// pseudo-random direction for each half swing; with `fadeOut` the swings shrink to nothing.
// The same seed gives the same shake.
Vector3 Shake(float t, int swings, bool fadeOut, uint32_t seed);

// Jump: the height of the hops at time t, in units of the jump power (0..1 per hop).
float Hop(float t, int jumps);

}  // namespace hl::TweenCurves
