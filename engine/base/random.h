#pragma once
// The game's one seeded random source: the same seed and input give the same run.
#include <cstdint>
#include <random>

namespace hl {

class Random {
 public:
  static void InitState(uint64_t seed);
  // Integer in [min, max); returns min when max <= min.
  static int Range(int min, int max);
  // Float in [min, max] (either order of the bounds).
  static float Range(float min, float max);
  // Float in [0, 1].
  static float Value();

 private:
  static std::mt19937_64& Engine();
};

}  // namespace hl
