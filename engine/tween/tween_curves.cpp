#include "engine/tween/tween_curves.h"

#include <algorithm>
#include <cmath>

namespace hl::TweenCurves {
namespace {
constexpr float kPi = 3.14159265358979f;

// A well-mixed 32-bit hash (lowbias32): decorrelates neighbouring seeds and indices.
uint32_t Mix(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}
float Unit(uint32_t h) { return static_cast<float>(h & 0xffffff) / static_cast<float>(0xffffff); }

// The far point of half swing k of a shake (zero before the first and after the last). Each axis
// flips side on every half swing, so the shake reads as a shake and not as drift; how far it goes
// and which side it starts on are pseudo-random.
Vector3 ShakeTarget(int k, int swings, bool fadeOut, uint32_t seed) {
  if (k < 0 || k >= swings - 1) return Vec3::zero;
  const uint32_t sides = Mix(seed);
  const uint32_t base = Mix(seed * 0x9e3779b9U + static_cast<uint32_t>(k));
  Vector3 d;
  for (int axis = 0; axis < 3; ++axis) {
    const float reach = 0.35f + 0.65f * Unit(Mix(base + static_cast<uint32_t>(axis) + 1));
    const bool negative = (((sides >> axis) & 1U) != 0) != (k % 2 == 1);
    d[axis] = negative ? -reach : reach;
  }
  const float fade = fadeOut ? 1.0f - static_cast<float>(k) / static_cast<float>(swings - 1) : 1.0f;
  return d * fade;
}
}  // namespace

int SwingCount(float duration, int vibrato) {
  const int n = static_cast<int>(static_cast<float>(std::max(vibrato, 0)) * std::max(duration, 0.0f));
  return std::max(n, 2);
}

float Punch(float t, int swings, float elasticity) {
  if (t <= 0 || t >= 1) return 0;
  swings = std::max(swings, 1);
  elasticity = std::clamp(elasticity, 0.0f, 1.0f);
  const float s = t * static_cast<float>(swings);
  const int k = std::min(static_cast<int>(s), swings - 1);
  const float amplitude = static_cast<float>(swings - k) / static_cast<float>(swings);
  // sin(pi s) is positive on even half swings (out) and negative on odd ones (back past the start).
  const float lobe = std::sin(kPi * (s - static_cast<float>(k)));
  return (k % 2 == 0 ? lobe : -lobe * elasticity) * amplitude;
}

Vector3 Shake(float t, int swings, bool fadeOut, uint32_t seed) {
  if (t <= 0 || t >= 1) return Vec3::zero;
  swings = std::max(swings, 2);
  const float s = t * static_cast<float>(swings);
  const int k = std::min(static_cast<int>(s), swings - 1);
  const float f = s - static_cast<float>(k);
  return Math::Lerp(ShakeTarget(k - 1, swings, fadeOut, seed), ShakeTarget(k, swings, fadeOut, seed), f);
}

float Hop(float t, int jumps) {
  if (t <= 0 || t >= 1) return 0;
  jumps = std::max(jumps, 1);
  const float s = t * static_cast<float>(jumps);
  const float u = s - std::floor(s);
  return 4 * u * (1 - u);
}

}  // namespace hl::TweenCurves
