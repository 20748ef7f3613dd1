/*
 * Samples the pure curve functions behind punches, shakes and jumps over progress 0 to 1, without
 * running a tween. Shape is checked by tracking extremes over a fine grid, while the resting
 * points at both ends are compared exactly, since a leftover there would shift the animated value
 * for good.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/tween_curves.h"

using namespace hl;

namespace {

TEST(TweenCurvesTest, PunchSwingsOutThenBackPastTheStartAndComesToRest) {
  struct Case {
    int swings;
    float elasticity;
    // Equals -(1 - 1/swings) times the elasticity capped at 1: 4 swings at 0.5 give -0.75 * 0.5 =
    // -0.375, and 2 swings at 5 give -0.5.
    float expectedBackSwing;  // deepest point behind the start
  };
  const Case cases[] = {{4, 1.0f, -0.75f}, {4, 0.5f, -0.375f}, {4, 0.0f, 0.0f}, {7, 1.0f, -6.0f / 7}, {2, 5.0f, -0.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "swings " << c.swings << " elasticity " << c.elasticity);
    EXPECT_EQ(TweenCurves::Punch(0, c.swings, c.elasticity), 0.0f);
    EXPECT_EQ(TweenCurves::Punch(1, c.swings, c.elasticity), 0.0f);
    float highest = 0, lowest = 0, firstPeakAt = -1;
    for (int i = 0; i <= 4000; ++i) {
      const float t = i / 4000.0f;
      const float v = TweenCurves::Punch(t, c.swings, c.elasticity);
      // Strictly greater, so firstPeakAt keeps the earliest time at which the maximum was reached.
      if (v > highest) {
        highest = v;
        firstPeakAt = t;
      }
      lowest = std::min(lowest, v);
    }
    EXPECT_NEAR(highest, 1.0f, 1e-3f);  // the full punch, on the first swing
    EXPECT_LT(firstPeakAt, 1.0f / c.swings);
    EXPECT_NEAR(lowest, c.expectedBackSwing, 1e-3f);  // elasticity above 1 counts as 1
    // The last half swing is the smallest.
    EXPECT_LT(std::abs(TweenCurves::Punch(1 - 0.5f / c.swings, c.swings, c.elasticity)), 1.0f / c.swings + 1e-4f);
  }
}

TEST(TweenCurvesTest, SwingCountFollowsVibratoPerSecondWithAFloorOfTwo) {
  EXPECT_EQ(TweenCurves::SwingCount(0.4f, 10), 4);
  // Duration times rate is cut, not rounded: 1.5 * 5 = 7.5 gives 7. Results under 2, including
  // negative ones, are raised to 2.
  EXPECT_EQ(TweenCurves::SwingCount(1.5f, 5), 7);
  EXPECT_EQ(TweenCurves::SwingCount(1.0f, 2), 2);
  EXPECT_EQ(TweenCurves::SwingCount(0.1f, 1), 2);
  EXPECT_EQ(TweenCurves::SwingCount(1.0f, -3), 2);
}

TEST(TweenCurvesTest, ShakeStaysWithinStrengthRestsAtTheEndsAndRepeatsPerSeed) {
  for (bool fadeOut : {true, false}) {
    float biggest = 0, lateBiggest = 0;
    for (int i = 0; i <= 1000; ++i) {
      const float t = i / 1000.0f;
      const Vector3 v = TweenCurves::Shake(t, 10, fadeOut, 7);
      for (int a = 0; a < 3; ++a) {
        ASSERT_LE(std::abs(v[a]), 1.0f);
        biggest = std::max(biggest, std::abs(v[a]));
        // Gathered in both modes but judged only with fadeOut, where the last fifth must have
        // calmed down.
        if (t > 0.8f) lateBiggest = std::max(lateBiggest, std::abs(v[a]));
      }
      // The same arguments must give exactly the same offset, so the curve may keep no state
      // between calls.
      ASSERT_EQ(v, TweenCurves::Shake(t, 10, fadeOut, 7));
    }
    EXPECT_GT(biggest, 0.3f);
    if (fadeOut) {
      EXPECT_LT(lateBiggest, 0.35f);
    }
    EXPECT_EQ(TweenCurves::Shake(0, 10, fadeOut, 7), Vec3::zero);
    EXPECT_EQ(TweenCurves::Shake(1, 10, fadeOut, 7), Vec3::zero);
  }
  EXPECT_NE(TweenCurves::Shake(0.15f, 10, true, 1), TweenCurves::Shake(0.15f, 10, true, 2));
}

TEST(TweenCurvesTest, HopsPeakAtOneAndLandBetweenJumps) {
  EXPECT_EQ(TweenCurves::Hop(0, 1), 0.0f);
  EXPECT_EQ(TweenCurves::Hop(1, 1), 0.0f);
  EXPECT_FLOAT_EQ(TweenCurves::Hop(0.5f, 1), 1.0f);
  EXPECT_FLOAT_EQ(TweenCurves::Hop(0.25f, 2), 1.0f);
  // Two jumps peak at 0.25 and 0.75 and touch down at 0.5. This inner landing is allowed a
  // rounding error, unlike the exact zeros at both ends.
  EXPECT_NEAR(TweenCurves::Hop(0.5f, 2), 0.0f, 1e-6f);
  EXPECT_FLOAT_EQ(TweenCurves::Hop(0.75f, 2), 1.0f);
  EXPECT_EQ(TweenCurves::Hop(1, 3), 0.0f);
  EXPECT_FLOAT_EQ(TweenCurves::Hop(0.5f, 0), 1.0f);  // fewer than one jump counts as one
}

}  // namespace
