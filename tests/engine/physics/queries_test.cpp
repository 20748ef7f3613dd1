// Sphere and ray queries.
#include "tests/engine/physics/physics_fixture.h"

using namespace hl;
using namespace hl::test;

namespace {

// Sets up a few colliders through the fixture's helpers and puts sphere and ray questions to
// PhysicsWorld, with no contact step needed for an answer. Expected results are collider pointers,
// distances and points worked out from the box faces. A QueryFilter passed as the last argument
// narrows what a query may return.
class QueriesTest : public PhysicsTest {};

TEST_F(QueriesTest, OverlapSphereFindsWhatTouchesInEnableOrderAndHonoursTheFilter) {
  BoxCollider* near = Box("near", {0, 0, 0});
  SphereCollider* trigger = Sphere("trigger", {1.2f, 0, 0});
  trigger->isTrigger = true;
  Box("far", {5, 0, 0});
  BoxCollider* tagged = Box("tagged", {0, 1.2f, 0});
  tagged->gameObject().SetTag("Obstacle");

  // The box corners (0.5, 0.5) and (0.5, 0.7) lie about 0.14 from the centre. The trigger's centre
  // is 0.85 away, beyond 0.6, so it counts through its own radius. Comparing vectors checks the
  // order as well.
  EXPECT_EQ(PhysicsWorld::OverlapSphere({0.6f, 0.6f, 0}, 0.6f),
            (std::vector<Collider*>{near, trigger, tagged}));
  QueryFilter solid;
  solid.includeTriggers = false;
  EXPECT_EQ(PhysicsWorld::OverlapSphere({0.6f, 0.6f, 0}, 0.6f, solid), (std::vector<Collider*>{near, tagged}));
  QueryFilter obstacles;
  obstacles.accept = [](const Collider& c) { return c.gameObject().CompareTag("Obstacle"); };
  EXPECT_EQ(PhysicsWorld::OverlapSphere({0.6f, 0.6f, 0}, 0.6f, obstacles), (std::vector<Collider*>{tagged}));
  // The far box starts at x = 4.5: 4.3 + 0.25 passes it, 3 + 0.25 does not.
  EXPECT_TRUE(PhysicsWorld::CheckSphere({4.3f, 0, 0}, 0.25f));
  EXPECT_FALSE(PhysicsWorld::CheckSphere({3, 0, 0}, 0.25f));
}

TEST_F(QueriesTest, QueriesSeeTransformsAsTheyAreNowAndSkipWhatIsGone) {
  BoxCollider* a = Box("a", {0, 0, 0});
  frames.Frame();
  a->transform().SetPosition({10, 0, 0});  // no step since
  EXPECT_TRUE(PhysicsWorld::CheckSphere({10, 0, 0}, 0.1f));
  EXPECT_FALSE(PhysicsWorld::CheckSphere({0, 0, 0}, 0.1f));
  a->SetEnabled(false);
  EXPECT_FALSE(PhysicsWorld::CheckSphere({10, 0, 0}, 0.1f));
  // Enabled again first, otherwise the last check would pass even if Destroy had no effect.
  a->SetEnabled(true);
  Destroy(&a->gameObject());
  EXPECT_FALSE(PhysicsWorld::CheckSphere({10, 0, 0}, 0.1f));
}

TEST_F(QueriesTest, RaycastReturnsTheNearestAcceptedHit) {
  BoxCollider* first = Box("first", {0, 0, 0});
  BoxCollider* second = Box("second", {4, 0, 0}, {1, 3, 3});
  RaycastHit hit;
  // The direction has length 2, yet the distance is in world units: from x = -10 to the face at
  // -0.5 is 9.5.
  ASSERT_TRUE(PhysicsWorld::Raycast({-10, 0.2f, 0}, {2, 0, 0}, 100, hit));
  EXPECT_EQ(hit.collider, first);
  EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
  EXPECT_NEAR(hit.point.x, -0.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.x, -1, 1e-3f);

  QueryFilter notFirst;
  notFirst.accept = [first](const Collider& c) { return &c != first; };
  // With the first box refused, the ray goes on to the face at 4 - 0.5 = 3.5, which is 13.5 from
  // its start.
  ASSERT_TRUE(PhysicsWorld::Raycast({-10, 0.2f, 0}, {1, 0, 0}, 100, hit, notFirst));
  EXPECT_EQ(hit.collider, second);
  EXPECT_NEAR(hit.distance, 13.5f, 1e-3f);

  EXPECT_FALSE(PhysicsWorld::Raycast({-10, 0.2f, 0}, {1, 0, 0}, 9, hit));    // too short
  EXPECT_FALSE(PhysicsWorld::Raycast({-10, 0.2f, 0}, {0, 0, 0}, 100, hit));  // no direction
  EXPECT_FALSE(PhysicsWorld::Raycast({-10, 5, 0}, {1, 0, 0}, 100, hit));     // passes above
}

}  // namespace
