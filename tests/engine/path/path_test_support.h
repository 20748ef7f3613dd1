#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/math.h"

namespace hl::test {

inline void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// A winding road about 150 units long through 10 anchors, climbing and falling a little.
inline std::vector<Vector3> WindingRoad() {
  return {{0, 0, 0},    {0, 0, 15},   {6, 1, 30},   {14, 2, 44},  {12, 2, 60},
          {2, 1, 74},   {-8, 0, 88},  {-6, 0, 104}, {4, 1, 118},  {8, 0, 134}};
}

}  // namespace hl::test
