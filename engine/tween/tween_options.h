#pragma once
// Options of rotation tweens.
#include <cstdint>

namespace hl {

enum class RotateMode : uint8_t {
  Fast,           // the shortest way, never more than 180 degrees about any axis
  FastBeyond360,  // the full difference of the Euler angles: 350 -> 440 turns +90, 0 -> 720 two turns
  WorldAxisAdd,   // the angles are added about the world axes
  LocalAxisAdd,   // the angles are added about the object's own axes
};

}  // namespace hl
