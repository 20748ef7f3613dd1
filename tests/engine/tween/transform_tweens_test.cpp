/*
 * Runs tweens on real scene objects, frame by frame, through a driver with a fixed step of 0.05 s.
 * A test creates objects, starts tweens on their transforms, advances the frames and compares the
 * transform with values worked out from curve and time. Two themes run through the tests: the path
 * taken by moves, rotations, punches, shakes and jumps, and the lifetime of tweens whose object is
 * destroyed. Destruction takes effect at the end of a frame, so those tests need a further frame
 * before tweens notice it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/scene/scene.h"
#include "engine/tween/transform_tweens.h"
#include "tests/engine/tween/tween_fixture.h"
#include "tests/support/frame_driver.h"

using namespace hl;

namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}
// The dot product of unit quaternions is the cosine of half the angle, hence the factor 2:
// rotations 60 degrees apart give cos 30. The absolute value treats q and -q as the same rotation,
// and the cap at 1 keeps rounding from making acos return NaN.
float AngleBetween(const Quaternion& a, const Quaternion& b) {
  return 2 * std::acos(std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))))) * Math::Rad2Deg;
}
// Measured from the forward vector, so it does not depend on which of several Euler readings the
// rotation gives back. +z is 0 degrees and +x is 90.
float Heading(const Transform& t) {
  const Vector3 f = t.forward();
  return Math::Repeat360(std::atan2(f.x, f.z) * Math::Rad2Deg);
}

class TransformTweenTest : public test::TweenFixture {
 protected:
  test::FrameDriver frames;
  TransformTweenTest() {
    // Keeps the counts round: a 0.5 s tween takes ten frames, and one frame is a tenth of it.
    frames.dt = 0.05f;
  }
};

TEST_F(TransformTweenTest, MoveAndScaleReachTheirEndsFromWhereTheyStart) {
  GameObject* parent = GameObject::Create("parent");
  parent->transform().SetPosition({10, 0, 0});
  // The quarter turn makes local and world axes differ, so a move that mixed up the two spaces
  // would go the wrong way.
  parent->transform().SetRotation(Math::Euler(0, 90, 0));
  GameObject* box = GameObject::Create("box", &parent->transform());
  Transform& t = box->transform();
  Tween::Move(t, {0, 5, 0}, 0.5f);
  Tween::Scale(t, 2.0f, 0.5f);
  t.SetLocalPosition({0, 0, 3});  // moved after building: the move starts from here
  frames.Frame();
  // From (13, 0, 0), the world place of local (0, 0, 3), a tenth of the way with OutQuad.
  EXPECT_NEAR(t.position().x, 13.0f * (1 - Eases::OutQuad(0.1f)), 1e-3f);
  frames.Seconds(0.5f);
  ExpectNear(t.position(), {0, 5, 0});
  // Compared exactly: the last update must set the end value itself, not something close to it.
  EXPECT_EQ(t.localScale(), (Vector3{2, 2, 2}));
  Tween::LocalMove(t, {1, 1, 1}, 0.25f).SetEase(Ease::InOutBack);
  frames.Seconds(0.25f);
  EXPECT_EQ(t.localPosition(), (Vector3{1, 1, 1}));
  // The final argument turns snapping on. One frame is a quarter of the 0.2 s, so the position is
  // caught on its way.
  Tween::Move(t, {0.4f, 2.6f, -1.2f}, 0.2f, true);
  frames.Frame();
  const Vector3 p = t.position();
  EXPECT_NEAR(p.x, std::round(p.x), 1e-4f) << "snapping keeps whole numbers";
  EXPECT_NEAR(p.y, std::round(p.y), 1e-4f);
}

TEST_F(TransformTweenTest, RotateModesTakeTheShortWayOrTheFullAngle) {
  struct Case {
    float fromY, toY;
    RotateMode mode;
    float atQuarter, atHalf, atEnd;  // expected headings
  };
  // 350 to 440 is +90, so a quarter of the way is 372.5, read as 12.5. Fast takes 0 to 270 as -90
  // and passes 337.5, while FastBeyond360 goes the long way through 67.5. 10 to 730 is two full
  // turns in FastBeyond360 but no movement at all in Fast.
  const Case cases[] = {
      {350, 440, RotateMode::Fast, 12.5f, 35, 80},
      {350, 440, RotateMode::FastBeyond360, 12.5f, 35, 80},
      {0, 270, RotateMode::Fast, 337.5f, 315, 270},
      {0, 270, RotateMode::FastBeyond360, 67.5f, 135, 270},
      {10, 730, RotateMode::FastBeyond360, 190, 10, 10},
      {10, 730, RotateMode::Fast, 10, 10, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fromY << " -> " << c.toY << " mode " << static_cast<int>(c.mode));
    GameObject* o = GameObject::Create("spinner");
    o->transform().SetEulerAngles({0, c.fromY, 0});
    Tween::Rotate(o->transform(), {0, c.toY, 0}, 1.0f, c.mode).SetEase(Ease::Linear);
    frames.Seconds(0.25f);
    // The difference is taken around the circle, so 359.99 and 0 count as close.
    EXPECT_NEAR(Math::DeltaAngle(Heading(o->transform()), c.atQuarter), 0.0f, 1e-2f);
    frames.Seconds(0.25f);
    EXPECT_NEAR(Math::DeltaAngle(Heading(o->transform()), c.atHalf), 0.0f, 1e-2f);
    frames.Seconds(0.5f);
    EXPECT_NEAR(Math::DeltaAngle(Heading(o->transform()), c.atEnd), 0.0f, 1e-2f);
    // A turn about y alone must leave the up axis in place, which a wrong blend of the other
    // angles would not.
    ExpectNear(o->transform().up(), Vec3::up);
    Destroy(o);
    frames.Frame();
  }
}

TEST_F(TransformTweenTest, QuarterTurnsReadFromTheCurrentAngleNeverTumble) {
  // A turnstile: every 0.4 s, turn to (0, y + 90, 0) with y read back from the rotation. It
  // starts a hair off level, so its x and z read back as 359.9995.
  GameObject* o = GameObject::Create("turnstile");
  Transform& t = o->transform();
  t.SetRotation(Math::Euler(-0.0005f, 0, -0.0005f));
  // Makes sure the case is real: x has to read as almost 360. Taken literally, the way from there
  // to 0 would be a full turn about x.
  ASSERT_GT(t.eulerAngles().x, 359.0f);
  for (int turn = 1; turn <= 8; ++turn) {
    Tween::Rotate(t, {0, t.eulerAngles().y + 90, 0}, 0.3f, RotateMode::FastBeyond360);
    // Eight frames are 0.4 s, longer than the 0.3 s turn, so the next target is read from a
    // rotation at rest.
    for (int i = 0; i < 8; ++i) {
      frames.Frame();
      // Checked on each frame, because a tumble would be over by the end of the turn and leave the
      // final heading correct.
      ASSERT_NEAR(t.up().y, 1.0f, 1e-4f) << "turn " << turn;
    }
    EXPECT_NEAR(Math::DeltaAngle(Heading(t), 90.0f * turn), 0.0f, 1e-2f);
  }
}

TEST_F(TransformTweenTest, FastRotationStartsFromTheReadingNearerTheEnd) {
  // Pitched past 90 degrees, the rotation reads back as (10, 180, 180); the short way to
  // (180, 0, 0) is a 10 degree tilt, not a tumble through every axis.
  GameObject* o = GameObject::Create("lid");
  Transform& t = o->transform();
  t.SetLocalRotation(Math::Euler(170, 0, 0));
  const Quaternion start = t.localRotation();
  Tween::LocalRotate(t, {180, 0, 0}, 1.0f).SetEase(Ease::Linear);
  float widest = 0;
  for (int i = 0; i < 20; ++i) {
    frames.Frame();
    // The largest distance from the start over the whole second. Checking only the end would miss
    // a detour, since both ways finish at the same rotation.
    widest = std::max(widest, AngleBetween(start, t.localRotation()));
  }
  EXPECT_LT(widest, 10.1f);
  EXPECT_NEAR(AngleBetween(t.localRotation(), Math::Euler(180, 0, 0)), 0.0f, 0.05f);
}

TEST_F(TransformTweenTest, AxisAddModesTurnAboutOwnOrWorldAxes) {
  // With this roll the object's own y axis lies along the world's x axis, so the two modes have to
  // give different results.
  const Quaternion start = Math::Euler(0, 0, 90);
  GameObject* own = GameObject::Create("own");
  GameObject* world = GameObject::Create("world");
  own->transform().SetRotation(start);
  world->transform().SetRotation(start);
  Tween::Rotate(own->transform(), {0, 90, 0}, 0.5f, RotateMode::LocalAxisAdd);
  Tween::Rotate(world->transform(), {0, 90, 0}, 0.5f, RotateMode::WorldAxisAdd);
  frames.Seconds(0.5f);
  // A turn multiplied on the right happens in the object's own axes, and one multiplied on the
  // left, as below, in the world's.
  EXPECT_NEAR(AngleBetween(own->transform().rotation(), start * Math::Euler(0, 90, 0)), 0.0f, 0.05f);
  EXPECT_NEAR(AngleBetween(world->transform().rotation(), Math::Euler(0, 90, 0) * start), 0.0f, 0.05f);
}

TEST_F(TransformTweenTest, RotateToAQuaternionSlerpsTheShortWay) {
  GameObject* hammer = GameObject::Create("hammer");
  Transform& t = hammer->transform();
  t.SetRotation(Math::Euler(0, 30, 0));
  const Quaternion r = t.rotation();
  const Quaternion struck = r * Math::AngleAxis(60, Vec3::forward);
  Sequence::Create()
      .Append(Tween::RotateQuaternion(t, struck, 0.5f))
      .AppendInterval(0.3f)
      .Append(Tween::RotateQuaternion(t, r, 0.5f).SetEase(Ease::InCirc));
  // Half of the first tween: OutQuad(0.5) = 0.75, about 45 of the 60 degrees.
  frames.Seconds(0.25f);
  const float partWay = AngleBetween(r, t.rotation());
  EXPECT_GT(partWay, 30.0f);  // OutQuad: more than half way at half time
  EXPECT_LT(partWay, 60.0f);
  // Now at 0.65 s, inside the pause from 0.5 to 0.8, so the struck pose must hold.
  frames.Seconds(0.4f);
  EXPECT_NEAR(AngleBetween(struck, t.rotation()), 0.0f, 0.05f);
  // 1.35 s in total, past the end at 1.3.
  frames.Seconds(0.7f);
  EXPECT_NEAR(AngleBetween(r, t.rotation()), 0.0f, 0.05f);
}

TEST_F(TransformTweenTest, PunchesSwingAndComeBackExactlyToTheStart) {
  enum class What { Position, Scale, Rotation };
  struct Case {
    What what;
    Vector3 punch;
    float duration;
    int vibrato;
    float elasticity;
  };
  // Elasticity 0 must not swing behind the start, and values above 1 must not swing further than
  // the punch itself.
  const Case cases[] = {
      {What::Position, {0, 1, 0}, 0.5f, 10, 1.0f},
      {What::Position, {2, 0, 1}, 0.5f, 10, 0.0f},
      {What::Scale, {0.1f, -0.1f, 0}, 0.4f, 10, 5.0f},
      {What::Rotation, {0, 0, 15}, 1.5f, 5, 0.5f},
      {What::Rotation, {0, 0, 30}, 1.0f, 2, 2.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "punch kind " << static_cast<int>(c.what) << " elasticity " << c.elasticity);
    GameObject* o = GameObject::Create("prop");
    Transform& t = o->transform();
    // Uneven start values, so a punch that returned to zero or one instead of to its start would
    // be caught.
    t.SetLocalPosition({1, 2, 3});
    t.SetLocalScale({1.5f, 1.5f, 1.5f});
    t.SetLocalRotation(Math::Euler(10, 20, 30));
    const Vector3 p0 = t.localPosition(), s0 = t.localScale();
    const Quaternion r0 = t.localRotation();
    if (c.what == What::Position) Tween::PunchPosition(t, c.punch, c.duration, c.vibrato, c.elasticity);
    if (c.what == What::Scale) Tween::PunchScale(t, c.punch, c.duration, c.vibrato, c.elasticity);
    if (c.what == What::Rotation) Tween::PunchRotation(t, c.punch, c.duration, c.vibrato, c.elasticity);
    float furthest = 0, behind = 0;
    const float reach = glm::length(c.punch);
    // Rounded, because 0.5f / 0.05f may come out just under 10 and cutting it would lose a frame.
    const int steps = static_cast<int>(std::lround(c.duration / frames.dt));
    // Stops one frame early; the last frame is run separately below to check the landing.
    for (int i = 0; i < steps - 1; ++i) {
      frames.Frame();
      if (c.what == What::Rotation) {
        furthest = std::max(furthest, AngleBetween(r0, t.localRotation()));
      } else {
        const Vector3 off = (c.what == What::Position ? t.localPosition() - p0 : t.localScale() - s0);
        furthest = std::max(furthest, glm::length(off));
        // The offset measured along the punch direction; negative values lie behind the start.
        // Rotations are left out because AngleBetween has no sign.
        behind = std::min(behind, glm::dot(off, c.punch) / reach);
      }
    }
    EXPECT_GT(furthest, 0.5f * reach) << "it does punch";
    EXPECT_LT(furthest, 1.01f * reach);
    if (c.what != What::Rotation) {
      if (c.elasticity == 0) {
        EXPECT_GE(behind, -1e-5f);
      } else {
        EXPECT_LT(behind, -0.05f * reach);
      }
    }
    frames.Frame();
    // Exact, and for all three properties: the punched one is fully restored and the other two
    // were left alone. Any remainder would add up over repeated punches.
    EXPECT_EQ(t.localPosition(), p0);
    EXPECT_EQ(t.localScale(), s0);
    EXPECT_EQ(t.localRotation(), r0);
    Destroy(o);
    frames.Frame();
  }
}

TEST_F(TransformTweenTest, ShakesStayWithinTheirStrengthAndSettle) {
  GameObject* o = GameObject::Create("camera");
  Transform& t = o->transform();
  t.SetLocalPosition({0, 5, -3});
  Tween::ShakePosition(t, 0.5f, {0.5f, 0.5f, 0}, 20);
  float furthest = 0;
  // Nine of the ten frames, so the offsets are seen before the shake settles.
  for (int i = 0; i < 9; ++i) {
    frames.Frame();
    const Vector3 off = t.localPosition() - Vector3{0, 5, -3};
    EXPECT_LE(std::abs(off.x), 0.5f + 1e-5f);
    // An axis with strength 0 must not move at all, not even by rounding.
    EXPECT_EQ(off.z, 0.0f);
    furthest = std::max(furthest, glm::length(off));
  }
  EXPECT_GT(furthest, 0.1f);
  frames.Frame();
  EXPECT_EQ(t.localPosition(), (Vector3{0, 5, -3}));
}

TEST_F(TransformTweenTest, JumpHopsAlongTheWayAndLandsOnTheEnd) {
  GameObject* o = GameObject::Create("frog");
  Transform& t = o->transform();
  Sequence s = Tween::Jump(t, {4, 1, 0}, 2, 2, 1.0f).SetEase(Ease::Linear);
  EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
  frames.Seconds(0.25f);
  // A quarter of the way is the top of the first of two hops: the straight line has reached (1,
  // 0.25, 0), and the power of 2 is added to its height.
  ExpectNear(t.position(), {1, 0.25f + 2, 0});  // top of the first hop
  frames.Seconds(0.25f);
  // Between hops nothing is added, so the height is that of the line, half of the climb to 1.
  ExpectNear(t.position(), {2, 0.5f, 0});  // landed between hops
  frames.Seconds(0.5f);
  EXPECT_EQ(t.position(), (Vector3{4, 1, 0}));
  EXPECT_FALSE(s.IsActive());

  // With the default ease and snapping: whole numbers all the way, the same landing.
  t.SetPosition({0, 0, 0});
  Tween::Jump(t, {7, 0, 3}, 3, 1, 0.6f, true);
  for (int i = 0; i < 12; ++i) {
    frames.Frame();
    const Vector3 p = t.position();
    // Equal to its own rounding, so both the way along and the added hop are snapped, in each of
    // the 12 frames.
    EXPECT_EQ(p, glm::round(p));
  }
  EXPECT_EQ(t.position(), (Vector3{7, 0, 3}));
}

TEST_F(TransformTweenTest, SquashAndHopLoopOfABouncingProp) {
  GameObject* o = GameObject::Create("jumper");
  Transform& t = o->transform();
  t.SetPosition({3, 0, 8});
  // Start delay 1.6; a punch of the scale at 0 lasting 0.4; at 1.7 a single hop of power 40 back
  // onto its own spot lasting 0.3; looped with restarts.
  Sequence s = Sequence::Create()
                   .SetDelay(1.6f)
                   .Insert(0, Tween::PunchScale(t, {0.1f, -0.1f, 0}, 0.4f, 10, 5))
                   .Insert(1.7f, Tween::Jump(t, t.position(), 40, 1, 0.3f))
                   .SetLoops(-1, LoopType::Restart);
  // Advances the frames and returns the greatest height seen, so each call also moves the time on
  // for the next check.
  auto highest = [&](float seconds) {
    float h = 0;
    for (int i = 0; i < static_cast<int>(std::lround(seconds / frames.dt)); ++i) {
      frames.Frame();
      h = std::max(h, t.position().y);
    }
    return h;
  };
  frames.Seconds(1.55f);
  EXPECT_EQ(t.localScale(), Vec3::one);
  // To 1.75, which is 0.15 s into the squash that began at 1.6.
  frames.Seconds(0.2f);
  EXPECT_NE(t.localScale(), Vec3::one) << "squashing";
  EXPECT_EQ(highest(1.5f), 0.0f) << "no hop before 3.3 s";  // to 3.25
  // The hop runs from 1.6 + 1.7 = 3.3 to 3.6.
  EXPECT_NEAR(highest(0.35f), 40.0f, 1.5f);                   // to 3.6: one hop of 40
  EXPECT_EQ(t.position(), (Vector3{3, 0, 8}));
  // At rest at the loop's seam (the next squash may have just begun within the step's rounding).
  EXPECT_LT(glm::distance(t.localScale(), Vec3::one), 1e-4f);
  EXPECT_EQ(highest(1.65f), 0.0f);  // to 5.25: the next loop's squash, no hop
  // The second loop starts at 3.6 without a new delay, so its hop runs from 5.3 to 5.6.
  EXPECT_NEAR(highest(0.35f), 40.0f, 1.5f);
  EXPECT_TRUE(s.IsPlaying());

  Destroy(o);
  // The object goes at the end of the first frame, and the second gives the tween update a chance
  // to notice.
  frames.Frame();
  frames.Frame();
  EXPECT_FALSE(s.IsActive()) << "the loop ends with its object";
}

TEST_F(TransformTweenTest, TweensDieWithTheirTargetWithoutCompleting) {
  GameObject* o = GameObject::Create("coin");
  GameObject* other = GameObject::Create("other");
  int kills = 0, completions = 0, sequenceCompletions = 0;
  Tweener move = Tween::Move(o->transform(), {0, 10, 0}, 1.0f)
                     .OnKill([&] { ++kills; })
                     .OnComplete([&] { ++completions; });
  float value = 0;
  // This tween drives a plain float, so only the explicit link ties it to the object.
  Tweener linked = Tween::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f).SetLink(*o);
  // Only one of its two tweens belongs to the destroyed object, yet the whole sequence has to end,
  // without completing.
  Sequence mixed = Sequence::Create()
                       .Append(Tween::Move(other->transform(), {1, 0, 0}, 0.5f))
                       .Append(Tween::Scale(o->transform(), 3.0f, 0.5f))
                       .OnComplete([&] { ++sequenceCompletions; });
  frames.Frames(3);
  Destroy(o);
  frames.Frame();  // o goes at the end of this frame
  const float valueAtDeath = value;
  // 1.5 s is longer than any of these tweens, so one that had survived would have completed by now
  // and changed a counter or the value.
  frames.Frames(30);
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(linked.IsActive());
  EXPECT_FALSE(mixed.IsActive());
  EXPECT_EQ(kills, 1);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(sequenceCompletions, 0);
  EXPECT_EQ(value, valueAtDeath);
  // The sequence's tween on the living object must be gone as well, not set free to run alone.
  EXPECT_EQ(TweenManager::Instance().ActiveCount(), 0u);
}

TEST_F(TransformTweenTest, ASequenceRelinkedElsewhereStillDiesWithItsTweensTargets) {
  GameObject* frog = GameObject::Create("frog");
  GameObject* pond = GameObject::Create("pond");
  // The link to the pond comes on top of the dependence on the frog and does not replace it;
  // otherwise the hop would go on writing to a destroyed transform while the pond lives.
  Sequence hop = Tween::Jump(frog->transform(), {0, 0, 5}, 1, 3, 2.0f).SetLink(*pond);
  frames.Frames(3);
  Destroy(frog);
  frames.Frames(2);
  EXPECT_FALSE(hop.IsActive());
}

TEST_F(TransformTweenTest, CompletingATweenWhoseTargetIsGoneTouchesNothing) {
  GameObject* o = GameObject::Create("gone");
  int completions = 0, kills = 0;
  Tweener t = Tween::Move(o->transform(), {0, 10, 0}, 1.0f).OnComplete([&] { ++completions; }).OnKill([&] { ++kills; });
  frames.Frame();
  Destroy(o);
  SceneManager::EndOfFrame();  // destroyed before the next tween update could notice
  // Asks for completion along with the kill. With the target gone, the end value must not be
  // written and OnComplete must not run, but OnKill still does.
  t.Kill(true);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(kills, 1);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TransformTweenTest, TargetControlsReachEveryTweenOfTheObject) {
  GameObject* button = GameObject::Create("button");
  GameObject* other = GameObject::Create("other");
  Transform& t = button->transform();
  Tween::PunchRotation(t, {0, 0, 30}, 1, 2, 2).SetLoops(-1, LoopType::Yoyo);
  Tween::Scale(t, 1.1f, 0.3f).SetLoops(-1, LoopType::Yoyo);
  // The nested move is counted through its sequence, so the controls below report three and not
  // four.
  Sequence::Create().Append(Tween::Move(t, {0, 1, 0}, 5));
  Tweener elsewhere = Tween::Move(other->transform(), {5, 0, 0}, 5);
  frames.Frames(4);
  EXPECT_TRUE(Tween::IsTweening(t));
  EXPECT_TRUE(Tween::IsTweening(*button));  // an object's tweens include its transform's
  EXPECT_EQ(Tween::Pause(t), 3);
  const Quaternion held = t.localRotation();
  const Vector3 otherBefore = other->transform().position();
  // The other object has to keep moving meanwhile, which shows that the pause was confined to its
  // target.
  frames.Frames(10);
  EXPECT_EQ(t.localRotation(), held) << "paused where it stood";
  EXPECT_NE(other->transform().position(), otherBefore);
  EXPECT_EQ(Tween::Play(t), 3);
  frames.Frame();
  EXPECT_NE(t.localRotation(), held);
  EXPECT_EQ(Tween::Kill(*button), 3);
  EXPECT_FALSE(Tween::IsTweening(t));
  EXPECT_TRUE(elsewhere.IsActive());
}

TEST_F(TransformTweenTest, CoinFliesOutWaitsAndFliesToTheCounter) {
  GameObject* canvas = GameObject::Create("Canvas");
  GameObject* icon = GameObject::Create("CoinIcon", &canvas->transform());
  icon->transform().SetPosition({-300, 900, 0});
  GameObject* coin = GameObject::Create("coin", &canvas->transform());
  coin->transform().SetPosition({0, 0, 0});
  const Vector3 out{0.6f, 0.8f, 0};
  // A copy of the position, so the flight does not follow the icon when it moves afterwards.
  const Vector3 target = icon->transform().position();  // where the counter is when built
  Sequence flight = Sequence::Create()
                        .Append(Tween::Move(coin->transform(), out, 0.1f))
                        .AppendInterval(0.3f)
                        .Append(Tween::Move(coin->transform(), target, 0.35f).SetEase(Ease::Linear))
                        .OnComplete([coin] { Destroy(coin); });
  icon->transform().SetPosition({0, 0, 0});  // the counter moving later does not matter
  frames.Seconds(0.1f);
  ExpectNear(coin->transform().position(), out);
  // At 0.4 s the pause is just ending, so the coin still hovers where the first move left it.
  frames.Seconds(0.3f);
  ExpectNear(coin->transform().position(), out);
  frames.Seconds(0.35f);
  EXPECT_FALSE(flight.IsActive());
  // The object is already gone when the last frame ends, so the search by name finds nothing.
  EXPECT_EQ(GameObject::Find("coin"), nullptr);
}

}  // namespace
