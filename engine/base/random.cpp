#include "engine/base/random.h"

#include <algorithm>

namespace hl {

std::mt19937_64& Random::Engine() {
  static std::mt19937_64 engine{20261223u};
  return engine;
}

void Random::InitState(uint64_t seed) { Engine().seed(seed); }

int Random::Range(int min, int max) {
  if (max <= min) return min;
  // 64-bit span so that extreme bounds cannot overflow.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  return static_cast<int>(min + static_cast<int64_t>(Engine()() % span));
}

float Random::Value() {
  // 24 bits of mantissa, both ends inclusive.
  return static_cast<float>(Engine()() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float min, float max) {
  float v = Value();
  return min + (max - min) * v;
}

}  // namespace hl
