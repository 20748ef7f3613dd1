// RoadPath: world-space answers follow the object's transform; the shape-changed event.
#include "engine/path/road_path.h"

#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "tests/engine/path/path_test_support.h"
#include "tests/support/frame_driver.h"

namespace hl {
namespace {

using test::ExpectNear;
using E = EndOfPathInstruction;

// Two placements are chained, the parent's and the child's local offset, so an answer that skipped
// either one would land elsewhere.
TEST(RoadPath, WorldQueriesApplyTheObjectsTransformThroughItsParents) {
  test::FrameDriver frames;
  GameObject* parent = GameObject::Create("Road");
  parent->transform().SetPosition({5, 1, -3});
  parent->transform().SetRotation(Math::Euler(0, 90, 0));  // the path's +z becomes world +x
  GameObject* object = GameObject::Create("Path", &parent->transform());
  object->transform().SetLocalPosition({0, 0, 2});  // 2 along the parent's forward = +2 x
  auto* creator = object->AddComponent<RoadPath>();
  creator->SetAnchors({{0, 0, 0}, {0, 0, 10}});

  // Nothing here is scaled, so the length equals the local distance between the anchors.
  EXPECT_NEAR(creator->length(), 10.0f, 1e-4f);
  // Local z 4 plus the child's offset of 2 puts the point 6 along the parent's forward, which is
  // world +x: 5 + 6 = 11. The y and z come straight from the parent.
  ExpectNear(creator->GetPointAtDistance(4), {11, 1, -3});
  ExpectNear(creator->GetPointAtTime(1, E::Stop), {17, 1, -3});
  ExpectNear(creator->GetDirectionAtDistance(4), Vec3::right);
  ExpectNear(creator->GetDirectionAtTime(0.5f), Vec3::right);
  ExpectNear(creator->GetRotationAtDistance(4) * Vec3::forward, Vec3::right);
  ExpectNear(creator->GetRotationAtTime(0.5f) * Vec3::up, Vec3::up);
  // Worked backwards, 12.5 - 5 - 2 = 5.5 along the path. The half-unit offsets in y and z are
  // perpendicular to the road, so they don't shift the closest point.
  EXPECT_NEAR(creator->GetClosestDistanceAlongPath({12.5f, 1.5f, -2.5f}), 5.5f, 1e-3f);

  // Local answers stay in the path's own space.
  ExpectNear(creator->path().GetPointAtDistance(4), {0, 0, 4});

  // A curved path on a tilted object: world = transform(local) everywhere.
  creator->SetAnchors(test::WindingRoad());
  // The parent turns after the anchors are set, so the answers below hold only if world queries
  // use the current transform and not one captured by SetAnchors.
  parent->transform().SetRotation(Math::Euler(10, 30, 5));
  const Transform& t = object->transform();
  for (float d : {0.0f, 33.0f, 90.0f}) {
    ExpectNear(creator->GetPointAtDistance(d), t.TransformPoint(creator->path().GetPointAtDistance(d)));
    ExpectNear(creator->GetDirectionAtDistance(d), t.rotation() * creator->path().GetDirectionAtDistance(d));
    Quaternion world = creator->GetRotationAtDistance(d);
    Quaternion expected = t.rotation() * creator->path().GetRotationAtDistance(d);
    // A quaternion and its negation describe the same rotation, so the absolute dot product is
    // compared with 1 instead of comparing components.
    EXPECT_NEAR(std::abs(glm::dot(world, expected)), 1.0f, 1e-5f);
    EXPECT_NEAR(creator->GetClosestDistanceAlongPath(creator->GetPointAtDistance(d)), d, 1e-2f);
  }
}

// The counter and the last seen length are captured by reference, so one subscriber shows both how
// often the event is raised and what a listener can read during it.
TEST(RoadPath, PathUpdatedFiresOncePerShapeChangeAndCopiesStartWithoutSubscribers) {
  test::FrameDriver frames;
  auto road = GameObject::CreateTemplate("RoadTemplate");
  auto* original = road->AddComponent<RoadPath>();
  int raised = 0;
  float lengthSeen = -1;
  original->pathUpdated.Add([&] {
    ++raised;
    lengthSeen = original->length();  // the new shape is in place when the event is raised
  });

  original->SetAnchors({{0, 0, 0}, {0, 0, 10}});
  EXPECT_EQ(raised, 1);
  EXPECT_NEAR(lengthSeen, 10.0f, 1e-4f);
  original->SetAnchors({{0, 0, 0}, {0, 0, 20}}, true);
  EXPECT_EQ(raised, 2);
  // Replacing the whole path raises the event just as setting anchors does, and the listener
  // already sees the new length of 3.
  original->SetPath(BezierPath({{0, 0, 0}, {0, 0, 3}}));
  EXPECT_EQ(raised, 3);
  EXPECT_NEAR(lengthSeen, 3.0f, 1e-4f);

  GameObject& copy = Instantiate(*road);
  auto* copied = copy.GetComponent<RoadPath>();
  ASSERT_NE(copied, nullptr);
  EXPECT_NEAR(copied->length(), 3.0f, 1e-4f);  // the shape is copied
  EXPECT_FALSE(copied->pathUpdated.HasSubscribers());
  // Reshaping the copy separates the two objects: raised staying at 3 shows the listener was not
  // carried over, and the original's length staying at 3 shows the shape is not shared.
  copied->SetAnchors({{0, 0, 0}, {0, 0, 50}});
  EXPECT_EQ(raised, 3);
  EXPECT_NEAR(original->length(), 3.0f, 1e-4f);
}

}  // namespace
}  // namespace hl
