/*
 * Checks the easing functions against one table that holds, per ease, the value at half time and
 * the expected shape. The first test ties the table to the enum, so the table-driven tests that
 * follow cover each ease. Two more tests compare In curves with their Out partners and convert
 * names both ways.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/ease.h"

using namespace hl;

namespace {

struct EaseCase {
  Ease ease;
  // The value at progress 0.5, which tells most In, Out and InOut variants apart: InQuad gives
  // 0.25, OutQuad 0.75 and InOutQuad 0.5.
  float atHalf;
  bool monotonic;   // never goes back
  bool staysInside; // stays within 0..1
};

// Rows must follow the order of the enum. The numbers come from the formulas: InExpo is 2^(10 *
// (0.5 - 1)) = 2^-5 = 0.03125, and InCirc is 1 - sqrt(1 - 0.25). An Out value is 1 minus its In
// value, as with InBack -0.0876975 and OutBack 1.0876975.
const EaseCase kCases[] = {
    {Ease::Linear, 0.5f, true, true},
    {Ease::InSine, 1 - std::sqrt(0.5f), true, true},
    {Ease::OutSine, std::sqrt(0.5f), true, true},
    {Ease::InOutSine, 0.5f, true, true},
    {Ease::InQuad, 0.25f, true, true},
    {Ease::OutQuad, 0.75f, true, true},
    {Ease::InOutQuad, 0.5f, true, true},
    {Ease::InCubic, 0.125f, true, true},
    {Ease::OutCubic, 0.875f, true, true},
    {Ease::InOutCubic, 0.5f, true, true},
    {Ease::InQuart, 0.0625f, true, true},
    {Ease::OutQuart, 0.9375f, true, true},
    {Ease::InOutQuart, 0.5f, true, true},
    {Ease::InQuint, 0.03125f, true, true},
    {Ease::OutQuint, 0.96875f, true, true},
    {Ease::InOutQuint, 0.5f, true, true},
    {Ease::InExpo, 0.03125f, true, true},
    {Ease::OutExpo, 0.96875f, true, true},
    {Ease::InOutExpo, 0.5f, true, true},
    {Ease::InCirc, 1 - std::sqrt(0.75f), true, true},
    {Ease::OutCirc, std::sqrt(0.75f), true, true},
    {Ease::InOutCirc, 0.5f, true, true},
    {Ease::InBack, -0.0876975f, false, false},
    {Ease::OutBack, 1.0876975f, false, false},
    {Ease::InOutBack, 0.5f, false, false},
    {Ease::InElastic, -0.015625f, false, false},
    {Ease::OutElastic, 1.015625f, false, false},
    {Ease::InOutElastic, 0.5f, false, false},
    {Ease::InBounce, 0.234375f, false, true},
    {Ease::OutBounce, 0.765625f, false, true},
    {Ease::InOutBounce, 0.5f, false, true},
};

TEST(EaseTest, EveryEaseIsCoveredByTheTable) {
  // A new ease without a row changes the count and fails here; the loop below then catches rows in
  // the wrong order.
  EXPECT_EQ(std::size(kCases), static_cast<size_t>(Ease::Count));
  for (size_t i = 0; i < std::size(kCases); ++i) EXPECT_EQ(kCases[i].ease, static_cast<Ease>(i));
}

TEST(EaseTest, StartsAtZeroEndsAtOneAndPassesTheHalfWayValue) {
  for (const EaseCase& c : kCases) {
    SCOPED_TRACE(std::string(EaseName(c.ease)));
    EaseFunction f = EaseFunctionOf(c.ease);
    EXPECT_NEAR(f(0), 0.0f, 1e-6f);
    EXPECT_FLOAT_EQ(f(1), 1.0f);
    EXPECT_NEAR(f(0.5f), c.atHalf, 1e-5f);
  }
}

TEST(EaseTest, ShapeIsContinuousAndMonotonicOrBoundedAsItShouldBe) {
  constexpr int kSteps = 2000;
  for (const EaseCase& c : kCases) {
    SCOPED_TRACE(std::string(EaseName(c.ease)));
    EaseFunction f = EaseFunctionOf(c.ease);
    // All start from f(0), so the extremes include the first point and the first step is measured
    // from it.
    float prev = f(0), lowest = prev, highest = prev, biggestStep = 0;
    bool wentBack = false;
    for (int i = 1; i <= kSteps; ++i) {
      const float v = f(static_cast<float>(i) / kSteps);
      // The small margin keeps float rounding on flat stretches from counting as going back.
      if (v < prev - 1e-6f) wentBack = true;
      biggestStep = std::max(biggestStep, std::abs(v - prev));
      lowest = std::min(lowest, v);
      highest = std::max(highest, v);
      prev = v;
    }
    // No jumps where the pieces of a curve meet (the steepest, circ at its vertical end,
    // moves 0.032 in one step).
    EXPECT_LT(biggestStep, 0.05f);
    if (c.monotonic) {
      EXPECT_FALSE(wentBack);
    }
    if (c.staysInside) {
      EXPECT_GE(lowest, -1e-6f);
      EXPECT_LE(highest, 1 + 1e-6f);
    } else {
      // Rows marked as leaving 0..1 must really do so by more than 0.01 on one side, so a curve
      // that lost its overshoot fails too. InElastic passes with -0.015625 at half time.
      EXPECT_TRUE(lowest < -0.01f || highest > 1.01f) << "expected an overshoot";
    }
  }
}

// An In curve is its Out partner turned by half a turn: InQuad(0.25) = 0.0625 and 1 -
// OutQuad(0.75) = 1 - 0.9375 agree.
TEST(EaseTest, InAndOutAreMirrorImages) {
  const Ease pairs[][2] = {{Ease::InSine, Ease::OutSine},   {Ease::InQuad, Ease::OutQuad},
                           {Ease::InCubic, Ease::OutCubic}, {Ease::InQuart, Ease::OutQuart},
                           {Ease::InQuint, Ease::OutQuint}, {Ease::InExpo, Ease::OutExpo},
                           {Ease::InCirc, Ease::OutCirc},   {Ease::InBack, Ease::OutBack},
                           {Ease::InElastic, Ease::OutElastic}, {Ease::InBounce, Ease::OutBounce}};
  for (auto& p : pairs) {
    SCOPED_TRACE(std::string(EaseName(p[0])));
    for (float t = 0.05f; t < 1; t += 0.05f)
      EXPECT_NEAR(Evaluate(p[0], t), 1 - Evaluate(p[1], 1 - t), 2e-5f) << t;
  }
}

TEST(EaseTest, NamesRoundTripAndUnknownNamesAreRefused) {
  for (int i = 0; i < static_cast<int>(Ease::Count); ++i) {
    const Ease e = static_cast<Ease>(i);
    ASSERT_EQ(ParseEase(EaseName(e)), e);
  }
  EXPECT_EQ(ParseEase("OutQuad"), Ease::OutQuad);
  // Names are case-sensitive, and a refusal is an empty optional rather than a fallback ease.
  EXPECT_FALSE(ParseEase("outquad").has_value());
  EXPECT_FALSE(ParseEase("").has_value());
  EXPECT_EQ(EaseFunctionOf(Ease::Count)(0.3f), 0.3f);  // out of range: linear, not a crash
}

}  // namespace
