// The motion components' rhythms, each on a bare object: the waiting shuttle's cycle, where a
// pendulum row hangs its pendulums and how they swing, the hammer's strike, the quarter turn,
// the spin and the hop.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/path/road_path.h"
#include "game/core/hazards/follwer_waiter.h"
#include "game/core/hazards/jump_scale.h"
#include "game/core/hazards/obstacle_bobs.h"
#include "game/core/hazards/obstacle_hammer.h"
#include "game/core/hazards/obstacle_right_angle.h"
#include "game/core/hazards/path_follower.h"
#include "game/core/hazards/self_rotate.h"
#include "tests/game/hazards/level_scene.h"

using namespace hl;

namespace {

// Runs each motion component on an object of its own and compares its pose with the expected one
// at chosen moments. RunUntil takes moments on one clock, so the calls in a test go in rising
// order. Checks of a finished move sit a little after its end, since a frame need not land exactly
// on it. AngleBetween gives the turn between two rotations in degrees: the absolute dot product
// treats q and -q as the same rotation, and the cap at 1 keeps rounding from making acos return
// NaN.
float AngleBetween(const Quaternion& a, const Quaternion& b) {
  float d = std::abs(glm::dot(a, b));
  return 2 * std::acos(std::min(d, 1.0f)) * Math::Rad2Deg;
}

class HazardMotionTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { test::LevelScene::InitOnce(); }
  test::CleanScene clean;
};

TEST_F(HazardMotionTest, AWaitingShuttleRestsTravelsRestsAndReturnsEveryTwoAndAHalfSeconds) {
  GameObject* track = GameObject::Create("Track");
  track->AddComponent<RoadPath>()->SetAnchors({{0, 0, 0}, {4, 0, 0}});
  GameObject* mover = GameObject::Create("Shuttle", &track->transform());
  auto* follower = mover->AddComponent<PathFollower>();
  follower->roadPath = track->GetComponent<RoadPath>();
  follower->SetBySpeed = false;
  // A speed other than 0, so that the last check proves it was cleared and not merely never set.
  follower->speed = 7;
  auto* waiter = mover->AddComponent<FollwerWaiter>();  // the default times
  EXPECT_FLOAT_EQ(waiter->CycleTime(), 2.5f);

  // (time, t, how far t may be from it): rest at 0, out, rest at 1, back; twice over.
  struct Step {
    float time, t, slack;
  };
  // With the default times the shuttle rests until 1.0, travels until 1.5, rests until 2.0 and is
  // back at 2.5; the second cycle adds 2.5 to each. A slack of 0.45 accepts t from 0.05 to 0.95,
  // which shows that the shuttle is under way without fixing its easing.
  const Step steps[] = {{0.5f, 0, 0},   {0.98f, 0, 0},    {1.25f, 0.5f, 0.45f}, {1.52f, 1, 0}, {1.98f, 1, 0},
                        {2.25f, 0.5f, 0.45f}, {2.52f, 0, 0}, {3.48f, 0, 0},    {4.02f, 1, 0}, {4.48f, 1, 0},
                        {5.02f, 0, 0}};
  for (const Step& s : steps) {
    test::RunUntil(s.time);
    EXPECT_NEAR(waiter->t, s.t, s.slack + 1e-4f) << "at " << s.time << " s";
    // Mid-travel t is known only loosely, so the position, 4 * t on this four-unit track, is
    // checked at the rests alone.
    if (s.slack == 0) {
      EXPECT_NEAR(mover->transform().position().x, 4 * s.t, 1e-3f) << "at " << s.time << " s";
    }
  }
  EXPECT_EQ(follower->speed, 0) << "the shuttle's follower does not drive itself";
}

TEST_F(HazardMotionTest, APendulumRowHangsTheFirstAtThePathStartAndEveryOtherAtItsEnd) {
  for (size_t count : {1u, 2u, 3u}) {
    test::CleanScene::Clear();
    GameObject* row = GameObject::CreateTemplate("Row").release();
    std::unique_ptr<GameObject> owned(row);
    row->AddComponent<RoadPath>()->SetAnchors({{0, 3, -2}, {0, 3, 2}});
    auto* bobs = row->AddComponent<Obstacle_Bobs>();
    for (size_t i = 0; i < count; ++i) bobs->bobs.push_back({0.2f * static_cast<float>(i), 1.0f});
    // The template's path lies at x = 0 and the copy stands at x = 5, so p.x shows that the
    // pendulums hang on the copy's path.
    GameObject& copy = Instantiate(*row, Vector3(5, 0, 0), Math::Identity());
    ASSERT_EQ(copy.childCount(), count);
    for (size_t i = 0; i < count; ++i) {
      const Vector3 p = copy.child(i)->transform().position();
      EXPECT_NEAR(p.z, i == 0 ? -2 : 2, 1e-4f) << count << " bobs, bob " << i;
      EXPECT_NEAR(p.x, 5, 1e-4f);
      EXPECT_NEAR(p.y, 3, 1e-4f);
    }
  }
}

TEST_F(HazardMotionTest, APendulumSwingsOutAfterItsDelayThenBetweenBothAnglesOncePerDuration) {
  auto row = GameObject::CreateTemplate("Row");
  row->AddComponent<RoadPath>()->SetAnchors({{0, 3, 0}, {0, 3, 2}});
  auto* bobs = row->AddComponent<Obstacle_Bobs>();
  bobs->startAngle = 40;
  bobs->bobs = {{0.5f, 1.2f}};
  GameObject& copy = Instantiate(*row);
  Transform& bob = copy.child(0)->transform();
  auto roll = [&] {
    float z = bob.localEulerAngles().z;
    // A roll of -40 reads as 320, and 320 - 360 restores the sign.
    return z > 180 ? z - 360 : z;
  };
  test::RunUntil(0.45f);
  EXPECT_NEAR(roll(), 0, 1e-3f) << "hangs still through its delay";
  test::RunUntil(0.5f + 0.6f + 0.02f);
  EXPECT_NEAR(roll(), 40, 1.0f) << "out to +startAngle in half a duration";
  test::RunUntil(1.1f + 1.2f + 0.02f);
  EXPECT_NEAR(roll(), -40, 1.0f) << "across to -startAngle in one duration";
  test::RunUntil(2.3f + 0.6f);
  // A swing of 80 degrees in 1.2 s averages 67 degrees a second, so a small difference in time
  // shows here and 8 degrees are allowed. At the ends the bob is turning round, and 1 degree is
  // enough.
  EXPECT_NEAR(roll(), 0, 8.0f) << "through the bottom half way";
  test::RunUntil(2.3f + 1.2f + 0.02f);
  EXPECT_NEAR(roll(), 40, 1.0f) << "and back";
}

TEST_F(HazardMotionTest, AHammerStrikesSixtyDegreesHoldsAndSwingsBackOnItsRhythm) {
  GameObject* pivot = GameObject::Create("Hammer");
  pivot->transform().SetRotation(Math::Euler(0, 30, 20));
  const Quaternion rest = pivot->transform().rotation();
  // Multiplying on the right turns about the pivot's own forward axis; with this tilted start, a
  // strike about the world's axis would fail.
  const Quaternion struck = rest * Math::AngleAxis(60, Vec3::forward);
  auto* hammer = pivot->AddComponent<Obstacle_Hammer>();
  hammer->delay = 0.4f;
  hammer->duration = 2.0f;
  const float strike = 0.4f, cycle = 2.0f;
  for (int k = 0; k < 2; ++k) {
    const float at = strike + k * cycle;
    test::RunUntil(at - 0.02f);
    EXPECT_LT(AngleBetween(pivot->transform().rotation(), rest), 0.5f) << "at rest before strike " << k;
    test::RunUntil(at + 0.52f);
    EXPECT_LT(AngleBetween(pivot->transform().rotation(), struck), 0.5f) << "struck, strike " << k;
    test::RunUntil(at + 0.78f);
    EXPECT_LT(AngleBetween(pivot->transform().rotation(), struck), 0.5f) << "held, strike " << k;
    test::RunUntil(at + 0.95f);
    // For a swing back from 0.8 to 1.3 s after the strike, a steady turn would be 0.15 / 0.5 * 60
    // = 18 degrees away by now, so the limit of 12 demands the slow start.
    EXPECT_LT(AngleBetween(pivot->transform().rotation(), struck), 12.0f) << "slow to leave (in-circ)";
    test::RunUntil(at + 1.32f);
    EXPECT_LT(AngleBetween(pivot->transform().rotation(), rest), 0.5f) << "back, strike " << k;
  }
}

TEST_F(HazardMotionTest, ATurningHazardMakesAQuarterTurnAtOnceAndThenEveryDuration) {
  GameObject* bar = GameObject::Create("Bar");
  bar->transform().SetRotation(Math::Euler(0, 350, 0));
  bar->AddComponent<Obstacle_RightAngle>()->duration = 1.5f;
  auto heading = [&] { return bar->transform().eulerAngles().y; };
  test::RunUntil(0.34f);
  EXPECT_NEAR(heading(), 80, 0.5f) << "350 + 90, the short way round";
  // Turns begin at 0, 1.5 and 3.0 s. This look comes just before the second, so the bar must have
  // stood still since the first.
  test::RunUntil(1.45f);
  EXPECT_NEAR(heading(), 80, 0.5f);
  test::RunUntil(1.85f);
  EXPECT_NEAR(heading(), 170, 0.5f);
  test::RunUntil(3.35f);
  EXPECT_NEAR(heading(), 260, 0.5f);
  EXPECT_LT(AngleBetween(bar->transform().rotation(), Math::Euler(0, 260, 0)), 0.5f) << "level: no pitch or roll";
}

TEST_F(HazardMotionTest, ASpinnerTurnsAboutItsOwnAxisAtItsRate) {
  struct Case {
    RotateAxis axis;
    Vector3 unit;
  };
  for (Case c : {Case{RotateAxis::forward, Vec3::forward}, Case{RotateAxis::up, Vec3::up}, Case{RotateAxis::right, Vec3::right}}) {
    test::CleanScene::Clear();
    GameObject* o = GameObject::Create("Spinner");
    // The tilted start sets the object's own axes apart from the world's, so a spin about the
    // wrong one misses the expected rotation.
    const Quaternion start = Math::Euler(10, 20, 0);
    o->transform().SetRotation(start);
    auto* spin = o->AddComponent<SelfRotate>();
    spin->rotateAxis = c.axis;
    spin->anglePerSec = 45;
    test::RunSeconds(1.0f);
    EXPECT_EQ(spin->axis, c.unit);
    EXPECT_LT(AngleBetween(o->transform().rotation(), start * Math::AngleAxis(45, c.unit)), 1.0f)
        << "axis " << static_cast<int>(c.axis);
  }
}

TEST_F(HazardMotionTest, AHopperSquashesThenHopsOffAndLandsWhereItStoodEveryLoop) {
  GameObject* hop = GameObject::Create("Spring");
  hop->transform().SetPosition({1, 2, 3});
  auto* jump = hop->AddComponent<JumpScale>();
  jump->InvokeTime = 2.0f;
  jump->tweenTime = 1.0f;
  jump->jumpDelay = 0.2f;
  jump->jumpForce = 3.0f;
  // The loop starts after InvokeTime - tweenTime (1 s) and lasts InvokeTime; the hop fills the
  // last tweenTime - jumpDelay (0.8 s) of each loop.
  for (int loop = 0; loop < 2; ++loop) {
    // With begin at 1 and then 3, the hops run from 2.2 to 3.0 s and from 4.2 to 5.0 s. The
    // landing check falls 0.02 s into the next loop, when the object must still be on the ground.
    const float begin = 1.0f + loop * 2.0f;
    test::RunUntil(begin + 1.15f);
    EXPECT_NEAR(hop->transform().position().y, 2, 1e-4f) << "on the ground before the hop, loop " << loop;
    test::RunUntil(begin + 1.5f);
    EXPECT_GT(hop->transform().position().y, 3.5f) << "in the air, loop " << loop;
    test::RunUntil(begin + 2.02f);
    EXPECT_LT(glm::length(hop->transform().position() - Vector3(1, 2, 3)), 0.05f) << "landed, loop " << loop;
  }
}

}  // namespace
