// BezierPath: lengths, points and rotations by distance and time, end behaviours, closest
// distance, and sound answers for degenerate input.
#include "engine/path/bezier_path.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/path/path_test_support.h"

namespace hl {
namespace {

using test::ExpectNear;
using E = EndOfPathInstruction;

// The very end of a path sits in a lookup bucket of its own; reading there must stay inside the
// sample table, whatever the path's length.
TEST(BezierPath, TheEndOfPathsOfManyLengthsReadsTheLastAnchor) {
  for (float length : {0.598f, 1.0f, 3.39f, 4.0f, 7.3f, 19.99f, 120.0f, 157.03f, 402.0f}) {
    SCOPED_TRACE(length);
    // Short two-anchor paths like a shuttle's, and longer curved ones like roads.
    BezierPath path = length < 5 ? BezierPath({{0, 0, 0}, {0, 1, length}})
                                 : BezierPath({{0, 0, 0}, {3, 0, length * 0.5f}, {0, 1, length}});
    const float L = path.length();
    for (float d : {L, std::nextafter(L, 0.0f), L * 0.999999f, L + 1.0f}) {
      ExpectNear(path.GetPointAtDistance(d, E::Stop), d >= L ? Vector3{0, 1, length} : path.GetPointAtDistance(d, E::Stop));
      Vector3 dir = path.GetDirectionAtDistance(d, E::Stop);
      EXPECT_NEAR(glm::length(dir), 1.0f, 1e-4f);
    }
    ExpectNear(path.GetPointAtTime(1, E::Stop), {0, 1, length});
    // A distance that is not a number (a tween of zero length, say) reads the start.
    for (E e : {E::Stop, E::Loop, E::Reverse}) ExpectNear(path.GetPointAtTime(std::nanf(""), e), {0, 0, 0});
  }
  // A shuttle's track from the content, at its far end.
  BezierPath track({{0.188f, 0.094f, -1.687f}, {-0.208f, -0.101f, 1.684f}});
  for (float t = 0.99f; t <= 1.0f; t += 0.0005f) EXPECT_TRUE(std::isfinite(track.GetDirectionAtTime(t, E::Stop).x));
  ExpectNear(track.GetPointAtTime(1, E::Stop), {-0.208f, -0.101f, 1.684f});
}

TEST(BezierPath, AStraightPathIsEvenlyParameterisedAndFacesAlongItself) {
  BezierPath path({{0, 0, 0}, {0, 0, 4}, {0, 0, 10}});
  EXPECT_NEAR(path.length(), 10.0f, 1e-4f);
  for (float d : {0.0f, 2.5f, 4.0f, 7.25f, 10.0f}) {
    SCOPED_TRACE(d);
    ExpectNear(path.GetPointAtDistance(d, E::Stop), {0, 0, d});
    ExpectNear(path.GetDirectionAtDistance(d, E::Stop), Vec3::forward);
    Quaternion q = path.GetRotationAtDistance(d, E::Stop);
    ExpectNear(q * Vec3::forward, Vec3::forward);
    ExpectNear(q * Vec3::up, Vec3::up);
  }
  ExpectNear(path.GetPointAtTime(0.3f, E::Stop), {0, 0, 3});

  // Along +x instead: forward turns to +x, up stays up.
  BezierPath sideways({{0, 2, 0}, {8, 2, 0}});
  Quaternion q = sideways.GetRotationAtTime(0.5f);
  ExpectNear(q * Vec3::forward, Vec3::right);
  ExpectNear(q * Vec3::up, Vec3::up);
  ExpectNear(sideways.GetPointAtTime(0.5f), {4, 2, 0});
}

TEST(BezierPath, EndBehavioursResolveDistancesOutsideThePath) {
  BezierPath path({{0, 0, 0}, {0, 0, 10}});
  const float L = path.length();
  struct Case {
    E e;
    float d;
    float z;  // expected position along the path
  } cases[] = {
      {E::Loop, -1, L - 1},   {E::Loop, 0, 0},      {E::Loop, L / 2, L / 2},       {E::Loop, L, 0},
      {E::Loop, L + 1, 1},    {E::Loop, -3 * L - 2, L - 2},
      {E::Reverse, -1, 1},    {E::Reverse, 0, 0},   {E::Reverse, L / 2, L / 2},    {E::Reverse, L, L},
      {E::Reverse, L + 1, L - 1}, {E::Reverse, 2 * L + 3, 3},
      {E::Stop, -1, 0},       {E::Stop, 0, 0},      {E::Stop, L / 2, L / 2},       {E::Stop, L, L},
      {E::Stop, L + 1, L},
  };
  const char* names[] = {"Loop", "Reverse", "Stop"};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(names[static_cast<int>(c.e)]) + " d=" + std::to_string(c.d));
    EXPECT_NEAR(path.ResolveDistance(c.d, c.e), c.z, 1e-3f);
    ExpectNear(path.GetPointAtDistance(c.d, c.e), {0, 0, c.z});
    ExpectNear(path.GetPointAtTime(c.d / L, c.e), {0, 0, c.z});
  }
}

TEST(BezierPath, ASmoothPathPassesThroughItsAnchorsWithAnUnbrokenTangent) {
  const auto anchors = test::WindingRoad();
  BezierPath path(anchors);
  ASSERT_EQ(path.segmentCount(), 9);
  EXPECT_GT(path.length(), 140.0f);
  EXPECT_LT(path.length(), 165.0f);
  for (const Vector3& a : anchors) {
    float d = path.GetClosestDistanceAlongPath(a);
    ExpectNear(path.GetPointAtDistance(d, E::Stop), a, 1e-2f);
  }
  // Walking in small steps: each step covers its own length (the table is by arc length) and
  // the heading never jumps (no kinks at the anchors).
  const float step = 0.25f;
  Vector3 prev = path.GetPointAtDistance(0, E::Stop);
  Vector3 prevDir = path.GetDirectionAtDistance(0, E::Stop);
  for (float d = step; d <= path.length(); d += step) {
    Vector3 p = path.GetPointAtDistance(d, E::Stop);
    Vector3 dir = path.GetDirectionAtDistance(d, E::Stop);
    ASSERT_NEAR(glm::length(p - prev), step, 2e-3f) << "at " << d;
    ASSERT_NEAR(glm::length(dir), 1.0f, 1e-4f);
    ASSERT_GT(glm::dot(dir, prevDir), std::cos(10 * Math::Deg2Rad)) << "heading jumps at " << d;
    ASSERT_GT(glm::dot(dir, Math::Normalize(p - prev)), 0.99f) << "direction does not follow the points at " << d;
    prev = p;
    prevDir = dir;
  }
}

TEST(BezierPath, ClosestDistanceRecoversTheDistanceOfAPointOnOrBesideACurvedPath) {
  BezierPath path(test::WindingRoad());
  for (float d = 0; d <= path.length(); d += 7.3f) {
    SCOPED_TRACE(d);
    Vector3 p = path.GetPointAtDistance(d);
    EXPECT_NEAR(path.GetClosestDistanceAlongPath(p), d, 1e-2f);
    // Half a road width to the side, and a little above: still the same place along the road.
    Quaternion q = path.GetRotationAtDistance(d);
    EXPECT_NEAR(path.GetClosestDistanceAlongPath(p + q * Vector3{0.8f, 0.3f, 0}), d, 2e-2f);
  }
  // Beyond the ends: the ends.
  EXPECT_NEAR(path.GetClosestDistanceAlongPath({0, 0, -5}), 0.0f, 1e-3f);
  EXPECT_NEAR(path.GetClosestDistanceAlongPath({8, 0, 150}), path.length(), 1e-3f);
}

TEST(BezierPath, AClosedPathJoinsSmoothlyAndLoopsAroundTheSeam) {
  BezierPath loop({{10, 0, 0}, {0, 0, 10}, {-10, 0, 0}, {0, 0, -10}}, true);
  ASSERT_EQ(loop.segmentCount(), 4);
  const float L = loop.length();
  EXPECT_NEAR(L, 2 * 3.14159265f * 10, 0.03f * L);  // close to the circle through the anchors
  ExpectNear(loop.GetPointAtDistance(0), loop.GetPointAtDistance(L - 1e-4f, E::Stop), 1e-2f);
  Vector3 before = loop.GetDirectionAtDistance(-0.01f), after = loop.GetDirectionAtDistance(0.01f);
  EXPECT_GT(glm::dot(before, after), 0.999f);
  // Just before the seam is just before the seam, not at the start.
  float near = loop.GetClosestDistanceAlongPath(loop.GetPointAtDistance(L - 0.5f));
  EXPECT_NEAR(near, L - 0.5f, 1e-2f);
}

TEST(BezierPath, ExplicitControlPointsShapeTheCurve) {
  // One segment whose handles make a quarter-circle-like bend from +z heading to +x heading.
  auto path = BezierPath::FromBezierPoints({{0, 0, 0}, {0, 0, 5.5f}, {4.5f, 0, 10}, {10, 0, 10}});
  ASSERT_TRUE(path.has_value());
  ExpectNear(path->GetDirectionAtDistance(0, E::Stop), Vec3::forward);
  ExpectNear(path->GetDirectionAtDistance(path->length(), E::Stop), Vec3::right);
  ExpectNear(path->GetPointAtTime(1, E::Stop), {10, 0, 10});
  EXPECT_FALSE(BezierPath::FromBezierPoints({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}).has_value());
  EXPECT_FALSE(BezierPath::FromBezierPoints({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, true).has_value());
  EXPECT_TRUE(BezierPath::FromBezierPoints({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, true).has_value());
}

TEST(BezierPath, DegeneratePathsGiveFiniteAnswers) {
  auto finite = [](const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); };
  const BezierPath paths[] = {
      BezierPath(),
      BezierPath({{1, 2, 3}}),
      BezierPath({{1, 2, 3}, {1, 2, 3}}),                    // coincident
      BezierPath({{0, 0, 0}, {0, 0, 5}, {0, 0, 5}, {0, 0, 9}}),  // a repeated anchor
      BezierPath({{0, 0, 0}, {0, 0, 5}, {0, 0, 0}}),           // doubles back
      BezierPath({{0, 0, 0}, {0, 10, 0}}),                     // straight up
      BezierPath({{-3e38f, 0, 0}, {3e38f, 0, 0}}),             // too long to measure
  };
  for (size_t i = 0; i < std::size(paths); ++i) {
    SCOPED_TRACE("path " + std::to_string(i));
    const BezierPath& p = paths[i];
    EXPECT_TRUE(std::isfinite(p.length()));
    for (float d : {-1.0f, 0.0f, 2.5f, 5.0f, 100.0f, NAN, INFINITY}) {
      for (E e : {E::Loop, E::Reverse, E::Stop}) {
        ASSERT_TRUE(finite(p.GetPointAtDistance(d, e)));
        Vector3 dir = p.GetDirectionAtDistance(d, e);
        ASSERT_NEAR(glm::length(dir), 1.0f, 1e-4f);
        Quaternion q = p.GetRotationAtDistance(d, e);
        ASSERT_TRUE(std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z));
      }
    }
    EXPECT_TRUE(std::isfinite(p.GetClosestDistanceAlongPath({3, 3, 3})));
  }
  ExpectNear(paths[1].GetPointAtDistance(4), {1, 2, 3});
  EXPECT_NEAR(paths[3].length(), 9.0f, 1e-3f);
  ExpectNear(paths[5].GetRotationAtDistance(5) * Vec3::forward, Vec3::up);
}

}  // namespace
}  // namespace hl
