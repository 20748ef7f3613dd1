/*
 * Checks rotations and parent-child placement against values worked out by hand, within a small
 * tolerance because the results are floating point.
 */
#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "tests/support/frame_driver.h"

using namespace hl;

namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(MathTest, EulerRoundTripsAndFollowsTheAxisConventions) {
  ExpectNear(Math::Euler(0, 90, 0) * Vec3::forward, Vec3::right);
  ExpectNear(Math::Euler(90, 0, 0) * Vec3::forward, Vector3{0, -1, 0});
  ExpectNear(Math::Euler(0, 0, 90) * Vec3::right, Vec3::up);
  const Vector3 cases[] = {{10, 20, 30}, {0, 350, 0}, {-30, 45, 170}, {80, 10, 5}};
  for (Vector3 e : cases) {
    Quaternion q = Math::Euler(e);
    Quaternion back = Math::Euler(Math::EulerAngles(q));
    // A quaternion and its negative describe the same rotation, so the dot product may be 1 or -1;
    // the angles themselves may also differ from the input.
    EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-4f) << e.x << "," << e.y << "," << e.z;
  }
  ExpectNear(Math::LookRotation({1, 0, 0}) * Vec3::forward, {1, 0, 0});
}

TEST(TransformTest, WorldPlacementComposesThroughParents) {
  test::FrameDriver frames;
  GameObject* p = GameObject::Create("p");
  GameObject* c = GameObject::Create("c", &p->transform());
  c->transform().SetLocalPosition({0, 0, 1});
  p->transform().SetPosition({1, 0, 0});
  p->transform().SetRotation(Math::Euler(0, 90, 0));
  // The parent's 90 degree yaw turns the child's local (0,0,1) into (1,0,0), and adding the
  // parent's position (1,0,0) gives (2,0,0).
  ExpectNear(c->transform().position(), {2, 0, 0});
  ExpectNear(c->transform().forward(), Vec3::right);
  c->transform().SetPosition({0, 0, 0});
  // The world offset from the parent is (-1,0,0), which the inverse yaw turns into (0,0,-1).
  ExpectNear(c->transform().localPosition(), {0, 0, -1});
  ExpectNear(p->transform().InverseTransformPoint(p->transform().TransformPoint({3, 4, 5})), {3, 4, 5});
}

}  // namespace
