/*
 * Drives tweens through a hand-stepped clock and checks the values they write and the callbacks
 * they raise. A test builds a tween from a getter, a setter, an end value and a duration, then
 * advances the shared TweenManager, mostly through Step, whose default frame is 0.1 s, so ten
 * steps make one second. Because the manager and the default ease are process-wide, the fixture
 * cleans them around each test, and tests that run several scenarios call Clean between them where
 * leftovers would matter. Expected values are worked out by hand, usually with a linear ease to
 * keep the sums simple.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "tests/engine/tween/tween_fixture.h"

using namespace hl;

namespace {

// GoogleTest builds a new fixture object for each test, so x starts at 0 there, but Clean does not
// touch it: a test that loops over cases must set x itself.
class TweenTest : public test::TweenFixture {
 protected:
  float x = 0;
  // Both lambdas hold this, so the tween must not be stepped after the fixture is gone; TearDown
  // resets the manager before the object is destroyed. The returned handle lets a test chain
  // settings before the first step.
  Tweener TweenX(float end, float duration) {
    return Tween::To([this] { return x; }, [this](float v) { x = v; }, end, duration);
  }
};

TEST_F(TweenTest, ReachesItsEndExactlyAtItsDurationAndCompletesOnce) {
  struct Case {
    float dt, duration;
    Ease ease;
  };
  // The cases mix frames that divide the duration with ones that do not: 0.25 s against 0.1 s must
  // finish within its first frame. The back and elastic eases overshoot, yet must still land on
  // the exact end.
  const Case cases[] = {{0.1f, 1.0f, Ease::Linear}, {1 / 60.0f, 1.0f, Ease::OutQuad}, {1 / 30.0f, 0.3f, Ease::InOutBack},
                        {0.016f, 0.4f, Ease::OutElastic}, {0.25f, 0.1f, Ease::InSine},
                        // Ten frames of 0.03f add up to a hair less than 0.3f.
                        {0.03f, 0.3f, Ease::Linear}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "dt " << c.dt << " duration " << c.duration);
    Clean();
    x = 3;
    int completions = 0;
    Tweener t = TweenX(-7.25f, c.duration).SetEase(c.ease).OnComplete([&] { ++completions; });
    double clock = 0;
    int frames = 0;
    // The frame limit turns a tween that never completes into a failed expectation instead of a
    // hang.
    while (completions == 0 && frames < 1000) {
      EXPECT_TRUE(t.IsActive());
      Step(1, c.dt);
      clock += c.dt;
      ++frames;
    }
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(x, -7.25f);
    // It completes on the first frame at or past its duration, not a frame early or late.
    EXPECT_GE(clock, c.duration - 1e-5);
    // One frame earlier the clock must still have been short of the duration. With 0.03 s frames
    // and 0.3 s, completion belongs to frame ten, where the previous clock was 0.27; the 1e-5
    // slack absorbs the rounding of the sum.
    EXPECT_LT(clock - c.dt, c.duration - 1e-5);
    EXPECT_FALSE(t.IsActive());
    Step(5, c.dt);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(x, -7.25f);
  }
}

// OutQuad at half time gives 1 - (1 - 0.5)² = 0.75, hence 7.5 of 10. The second tween is built
// after the default changes to Linear, so it is at 5 after the same five steps. Clean restores
// OutQuad for the next test.
TEST_F(TweenTest, DefaultEaseIsOutQuadAndIsASetting) {
  TweenX(10, 1);
  Step(5);
  EXPECT_NEAR(x, 7.5f, 1e-4f);  // OutQuad at half time
  Tween::SetDefaultEase(Ease::Linear);
  x = 0;
  float y = 0;
  Tween::To([&] { return y; }, [&](float v) { y = v; }, 10.0f, 1.0f);
  Step(5);
  EXPECT_NEAR(y, 5.0f, 1e-4f);
  EXPECT_EQ(Tween::DefaultEase(), Ease::Linear);
}

TEST_F(TweenTest, StartValueIsReadWhenTheTweenStartsAfterItsDelay) {
  int writes = 0;
  x = 0;
  Tween::To([this] { return x; }, [&](float v) { x = v; ++writes; }, 10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
  Step(3);
  EXPECT_EQ(writes, 0) << "nothing is written during the delay";
  x = 6;  // changed after building, before the tween starts
  // Three steps have used 0.3 s of the delay, so these seven reach 1.0 s in total. The tween then
  // runs from the 6 it read at its start, and half of the way to 10 is 8.
  Step(7);  // 0.5 of delay, then 0.5 of the tween
  EXPECT_NEAR(x, 8.0f, 1e-4f);
  Step(5);
  EXPECT_EQ(x, 10.0f);
}

TEST_F(TweenTest, TweensBuiltDuringAnUpdateStartAtTheNextOne) {
  float y = 0;
  int yWrites = 0;
  // The first tween ends within one 0.1 s step, so its callback builds the second while the
  // manager is still updating. The new tween must wait for the next update, or it would use up a
  // frame that passed before it existed.
  TweenX(1, 0.1f).OnComplete([&] {
    Tween::To([&] { return y; }, [&](float v) { y = v; ++yWrites; }, 1.0f, 1.0f);
  });
  Step(1);
  EXPECT_EQ(x, 1.0f);
  EXPECT_EQ(yWrites, 0);
  Step(1);
  EXPECT_EQ(yWrites, 1);
  EXPECT_GT(y, 0.0f);
}

TEST_F(TweenTest, LoopTypesRestartPingPongOrContinue) {
  struct Sample {
    float time, value;
  };
  struct Case {
    LoopType type;
    int loops;
    std::vector<Sample> samples;  // from 0 to 10 over 1 s, linear
    float end;
  };
  // Sample times count from the start of the tween. At 1.2 s a Yoyo is 0.2 s into its way back, so
  // 10 - 2 = 8, while Incremental at 1.5 s has added half a loop to the first 10, giving 15. An
  // even Yoyo count ends at the start value, an odd one at the end value.
  const Case cases[] = {
      {LoopType::Restart, 3, {{0.5f, 5}, {1.2f, 2}, {2.7f, 7}}, 10},
      {LoopType::Yoyo, 2, {{0.5f, 5}, {1.2f, 8}, {1.5f, 5}, {1.9f, 1}}, 0},
      {LoopType::Yoyo, 3, {{1.3f, 7}, {2.3f, 3}}, 10},
      {LoopType::Incremental, 2, {{0.5f, 5}, {1.5f, 15}}, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "loop type " << static_cast<int>(c.type) << " x" << c.loops);
    Clean();
    x = 0;
    int steps = 0, completions = 0;
    TweenX(10, 1)
        .SetEase(Ease::Linear)
        .SetLoops(c.loops, c.type)
        .OnStepComplete([&] { ++steps; })
        .OnComplete([&] { ++completions; });
    float clock = 0;
    for (const Sample& s : c.samples) {
      // Rounding matters here: a quotient such as 6.9999 would lose a frame if it were truncated.
      const int frames = static_cast<int>(std::lround((s.time - clock) / 0.1f));
      Step(frames);
      clock = s.time;
      EXPECT_NEAR(x, s.value, 1e-3f) << "at " << s.time;
    }
    // Four more seconds outlast the longest case of three, so the extra frames also show that
    // nothing fires again after completion. The last loop counts as a step too, hence steps equals
    // loops.
    Step(40);
    EXPECT_EQ(x, c.end);
    EXPECT_EQ(steps, c.loops);
    EXPECT_EQ(completions, 1);
  }
}

TEST_F(TweenTest, EndlessLoopsNeverCompleteUntilKilled) {
  int completions = 0, kills = 0, steps = 0;
  Tweener t = TweenX(10, 0.5f)
                  .SetEase(Ease::Linear)
                  .SetLoops(-1, LoopType::Yoyo)
                  .OnStepComplete([&] { ++steps; })
                  .OnComplete([&] { ++completions; })
                  .OnKill([&] { ++kills; });
  // Duration() includes the loops and so is infinite here, while Duration(false) is the length of
  // a single loop.
  EXPECT_TRUE(std::isinf(t.Duration()));
  EXPECT_EQ(t.Duration(false), 0.5f);
  Step(1000);  // 100 s
  EXPECT_TRUE(t.IsPlaying());
  EXPECT_EQ(completions, 0);
  // 100 s holds 200 loops of 0.5 s, but the summed frame times may fall a hair short of the last
  // boundary, so 199 is accepted.
  EXPECT_GE(steps, 199);
  EXPECT_GE(t.CompletedLoops(), 199);
  EXPECT_NEAR(x, 0.0f, 1e-3f);  // an even number of half swings: back at the start
  Step(2);
  EXPECT_NEAR(x, 4.0f, 1e-3f);
  t.Kill();
  EXPECT_EQ(kills, 1);
  EXPECT_FALSE(t.IsActive());
  Step(3);
  EXPECT_NEAR(x, 4.0f, 1e-3f);
}

TEST_F(TweenTest, KillingFromInsideCallbacksIsSafe) {
  // Kills itself from OnUpdate: no further writes, OnKill once, no OnComplete.
  {
    Clean();
    int writes = 0, kills = 0, completions = 0;
    // The handle is declared first so that the callbacks can capture it by reference; it is
    // assigned before the first step, when they can first run. The single write shows that the
    // setter runs before OnUpdate within a frame.
    Tweener self;
    self = Tween::To([] { return 0.0f; }, [&](float) { ++writes; }, 1.0f, 1.0f)
               .OnUpdate([&] { self.Kill(); })
               .OnKill([&] { ++kills; })
               .OnComplete([&] { ++completions; });
    Step(5);
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(completions, 0);
  }
  // Kills a tween further down the list: it is not touched in this update.
  {
    Clean();
    float a = 0, b = 0;
    Tweener tb;
    // This tween was built first and is updated first, so the kill lands before the other has had
    // its turn in the very first update. That is why b never leaves 0.
    Tween::To([&] { return a; }, [&](float v) { a = v; }, 1.0f, 1.0f).OnUpdate([&] { tb.Kill(); });
    tb = Tween::To([&] { return b; }, [&](float v) { b = v; }, 1.0f, 1.0f);
    Step(2);
    EXPECT_GT(a, 0.0f);
    EXPECT_EQ(b, 0.0f);
  }
  // Completes itself from OnUpdate, kills everything from OnComplete.
  {
    Clean();
    int completions = 0, updates = 0;
    Tweener t;
    // Kill(true) completes the tween before ending it, and completing may raise OnUpdate again, so
    // the callback can re-enter itself once; two updates are therefore allowed but only one
    // completion. OnComplete then empties the manager while its own update is still on the stack.
    t = TweenX(10, 1)
            .OnUpdate([&] {
              ++updates;
              t.Kill(true);
            })
            .OnComplete([&] {
              ++completions;
              Tween::KillAll();
              TweenManager::Instance().Reset();
            });
    Step(3);
    EXPECT_EQ(x, 10.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_LE(updates, 2);
    EXPECT_EQ(TweenManager::Instance().ActiveCount(), 0u);
  }
  // Replaces its own callback while it runs.
  {
    Clean();
    int first = 0, second = 0;
    Tweener t;
    // Assigning a new callback must not destroy the one still executing. The old one runs on the
    // first step, the new one on the other two.
    t = TweenX(10, 1).OnUpdate([&] {
      ++first;
      t.OnUpdate([&] { ++second; });
    });
    Step(3);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
  }
}

TEST_F(TweenTest, HandlesOfRecycledTweensAreDeadAndDoNothing) {
  Tweener old = TweenX(1, 0.1f);
  Step(2);
  ASSERT_FALSE(old.IsActive());
  // The pool hands the same record to the next tween; the old handle must not reach it.
  float y = 0;
  Tweener fresh = Tween::To([&] { return y; }, [&](float v) { y = v; }, 1.0f, 1.0f);
  old.Kill();
  old.Pause();
  old.Complete();
  // Chained settings must also pass harmlessly through a dead handle. Had this callback reached
  // the new tween, FAIL would fire when that tween completes in the ten steps below.
  old.SetEase(Ease::InBack).SetLoops(3).OnComplete([] { FAIL(); });
  EXPECT_TRUE(fresh.IsActive());
  EXPECT_FALSE(old.IsActive());
  EXPECT_EQ(old.Elapsed(), 0.0f);
  EXPECT_EQ(old.Duration(), 0.0f);
  Step(10);
  EXPECT_EQ(y, 1.0f);

  // A default-constructed handle never had a tween and must tolerate the same calls.
  Tweener none;
  none.Kill(true);
  none.Play();
  EXPECT_FALSE(none);
  EXPECT_FALSE(none.IsPlaying());
}

TEST_F(TweenTest, KilledTweensAreRecycledNotReallocated) {
  for (int i = 0; i < 300; ++i) TweenX(1, 0.1f);
  Step(2);
  // The first round sets the high-water mark. Comparing with it rather than with 300 leaves the
  // pool free to grow in whatever sizes it likes.
  const size_t capacity = TweenManager::Instance().Capacity();
  for (int round = 0; round < 5; ++round) {
    for (int i = 0; i < 300; ++i) TweenX(1, 0.1f);
    Step(2);
  }
  EXPECT_EQ(TweenManager::Instance().Capacity(), capacity);
  EXPECT_EQ(TweenManager::Instance().ActiveCount(), 0u);
}

TEST_F(TweenTest, PausedTweensHoldTheirPlaceAndResume) {
  Tweener t = TweenX(10, 1).SetEase(Ease::Linear);
  Step(3);
  t.Pause();
  EXPECT_FALSE(t.IsPlaying());
  EXPECT_TRUE(t.IsActive());
  // Two seconds pass, longer than the whole tween, yet neither the value nor the elapsed time may
  // move. After Play, two steps added to the first three give 5 and 0.5 s.
  Step(20);
  EXPECT_NEAR(x, 3.0f, 1e-4f);
  t.Play();
  Step(2);
  EXPECT_NEAR(x, 5.0f, 1e-4f);
  EXPECT_NEAR(t.Elapsed(), 0.5f, 1e-5f);
}

TEST_F(TweenTest, CompleteJumpsToTheEnd) {
  int completions = 0, updates = 0;
  Tweener t = TweenX(10, 5).OnUpdate([&] { ++updates; }).OnComplete([&] { ++completions; });
  t.Complete();  // before it has even started: reads its start, then ends
  EXPECT_EQ(x, 10.0f);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(updates, 1);
  EXPECT_FALSE(t.IsActive());
  t.Complete();
  EXPECT_EQ(completions, 1);

  // Endless loops complete at the end of the current loop.
  x = 0;
  Tweener endless = TweenX(10, 1).SetEase(Ease::Linear).SetLoops(-1, LoopType::Incremental).OnComplete([&] { ++completions; });
  // 2.3 s is inside the third loop, which runs from 20 to 30, so Complete lands on 30. The
  // completion counter still holds the 1 from the first tween.
  Step(23);
  endless.Complete();
  EXPECT_NEAR(x, 30.0f, 1e-3f);
  EXPECT_EQ(completions, 2);
  EXPECT_FALSE(endless.IsActive());
}

TEST_F(TweenTest, UnscaledTweensIgnoreTheTimeScale) {
  float scaled = 0, unscaled = 0;
  Tween::To([&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 1.0f).SetEase(Ease::Linear);
  Tween::To([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
  // The first argument is scaled time and the second unscaled. SetUpdate(true) makes a tween
  // follow the second, so it alone advances.
  for (int i = 0; i < 5; ++i) TweenManager::Instance().Update(0.0f, 0.1f);  // game paused
  EXPECT_EQ(scaled, 0.0f);
  EXPECT_NEAR(unscaled, 0.5f, 1e-5f);
}

TEST_F(TweenTest, RelativeAndFromEnds) {
  x = 5;
  TweenX(3, 1).SetRelative();
  x = 6;  // read at the start, so the end is 9
  Step(10);
  EXPECT_EQ(x, 9.0f);

  x = 5;
  TweenX(0, 1).SetEase(Ease::Linear).From();
  EXPECT_EQ(x, 0.0f) << "From shows the given value at once";
  Step(5);
  EXPECT_NEAR(x, 2.5f, 1e-4f);
  Step(5);
  EXPECT_EQ(x, 5.0f);

  x = 5;
  // With true the given value is an offset from the current one: it starts at 5 - 2 = 3 and
  // returns to 5. Each part runs its tween to the end first, since all of them write x.
  TweenX(-2, 1).From(true);
  EXPECT_EQ(x, 3.0f);
  Step(10);
  EXPECT_EQ(x, 5.0f);
}

TEST_F(TweenTest, SettingsThatComeTooLateAreRefusedWithAWarning) {
  std::vector<std::string> warnings;
  Log::SetSink([&](LogLevel level, std::string_view m) {
    if (level == LogLevel::Warning) warnings.emplace_back(m);
  });
  Tweener t = TweenX(10, 1).SetEase(Ease::Linear);
  Step(2);
  // Each of the three calls must warn and change nothing. An accepted delay or loop count would
  // keep the tween active past the eight steps below, which bring it to its original one second.
  t.SetDelay(5).SetLoops(4).From();
  // The sink refers to the local vector, so it is removed before that goes out of scope.
  Log::SetSink(nullptr);
  EXPECT_EQ(warnings.size(), 3u);
  Step(8);
  EXPECT_EQ(x, 10.0f);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, IntegersAreRoundedAndLandExactly) {
  int coins = 17;
  std::vector<int> shown;
  Tween::To([&] { return coins; }, [&](int v) { coins = v; shown.push_back(v); }, 317, 1.0f);
  Step(10);
  EXPECT_EQ(coins, 317);
  for (size_t i = 1; i < shown.size(); ++i) EXPECT_GE(shown[i], shown[i - 1]);

  std::vector<int> counted;
  // Near two billion a float can only step by 128, so 2000000150, the halfway value on the fifth
  // step, would be lost if the count passed through one.
  Tween::Int(2000000000, 2000000300, 1.0f, [&](int v) { counted.push_back(v); }).SetEase(Ease::Linear);
  Step(10);
  ASSERT_FALSE(counted.empty());
  EXPECT_EQ(counted[4], 2000000150);  // no float rounding on large counts
  EXPECT_EQ(counted.back(), 2000000300);
}

TEST_F(TweenTest, ValueOnlyTweensStartFromTheGivenValue) {
  std::vector<float> values;
  Tween::Float(1920, 0, 1.0f, [&](float v) { values.push_back(v); }).SetEase(Ease::Linear);
  Step(10);
  // One write per step and none at build time, so values[0] is already a tenth of the way: 1920 -
  // 192 = 1728.
  ASSERT_EQ(values.size(), 10u);
  EXPECT_NEAR(values[0], 1728.0f, 1e-2f);
  EXPECT_EQ(values.back(), 0.0f);
}

TEST_F(TweenTest, ColoursQuaternionsAndFades) {
  Color c{1, 0, 0, 1};
  Tween::To([&] { return c; }, [&](Color v) { c = v; }, Color{0, 0, 1, 0.5f}, 1.0f).SetEase(Ease::Linear);
  Step(5);
  EXPECT_NEAR(c.r, 0.5f, 1e-5f);
  EXPECT_NEAR(c.b, 0.5f, 1e-5f);
  EXPECT_NEAR(c.a, 0.75f, 1e-5f);
  Step(5);
  EXPECT_EQ(c, (Color{0, 0, 1, 0.5f}));

  // A fade changes the alpha only, keeping what else changes the colour meanwhile.
  Color image{1, 1, 1, 0};
  Tween::Fade([&] { return image; }, [&](Color v) { image = v; }, 1.0f, 0.3f).SetEase(Ease::Linear);
  Step(1);
  image.g = 0.25f;
  Step(2);
  EXPECT_EQ(image, (Color{1, 0.25f, 1, 1}));

  Quaternion q = Math::Identity();
  const Quaternion end = Math::Euler(0, 120, 0);
  Tween::To([&] { return q; }, [&](Quaternion v) { q = v; }, end, 1.0f).SetEase(Ease::Linear);
  Step(5);
  const Vector3 f = q * Vec3::forward;
  // Turning the forward vector and taking atan2(x, z) recovers the yaw, which must be half of 120
  // degrees.
  EXPECT_NEAR(std::atan2(f.x, f.z) * Math::Rad2Deg, 60.0f, 1e-3f);
  Step(5);
  EXPECT_EQ(q, end);
}

TEST_F(TweenTest, ATweenWithoutASetterIsRefused) {
  std::string warning;
  Log::SetSink([&](LogLevel, std::string_view m) { warning = m; });
  // Calling an empty std::function throws, so the tween has to be refused when it is built, not at
  // its first write. The steps at the end check that the manager still updates normally.
  Tweener t = Tween::To([] { return 1.0f; }, std::function<void(float)>{}, 2.0f, 1.0f);
  Log::SetSink(nullptr);
  EXPECT_FALSE(t.IsActive());
  EXPECT_NE(warning.find("setter"), std::string::npos);
  Step(3);
}

}  // namespace
