/*
 * Plays sequences in small fixed time steps and checks where their child tweens stand at chosen
 * moments. The tests build a sequence from tweens on plain floats, advance the shared clock with
 * StepTo or Step, and compare the floats with values worked out by hand. A float still at -1 shows
 * that its tween has not written yet, which separates "not started" from "at its start value 0".
 * Placement in time, loops, nesting, ownership of children and early ends are covered in turn.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "tests/engine/tween/tween_fixture.h"

using namespace hl;

namespace {

class SequenceTest : public test::TweenFixture {
 protected:
  // Values that no tween has written yet read as -1.
  float a = -1, b = -1, c = -1;
  // Time simulated by StepTo alone; calls to Step made directly by a test do not advance it.
  double clock = 0;

  // The getter turns the -1 marker into 0, so an untouched float starts from 0 while a written one
  // starts from its current value. Both lambdas hold a reference, so the float must outlive the
  // tween.
  static Tweener Linear(float& v, float end, float duration) {
    return Tween::To([&v] { return v < 0 ? 0.0f : v; }, [&v](float x) { v = x; }, end, duration).SetEase(Ease::Linear);
  }
  void StepTo(double time, float dt = 0.05f) {
    // The half step of slack absorbs rounding in the summed clock. Going to 0.5, the step at 0.45
    // is taken (0.475 < 0.5) and the one at 0.5 is not (0.525), which makes exactly ten steps.
    while (clock + dt / 2 < time) {
      Step(1, dt);
      // Added after the update, so a callback running inside Step sees the time at which the step
      // began.
      clock += dt;
    }
  }
};

TEST_F(SequenceTest, AppendPlacesTweensOneAfterAnotherWithIntervals) {
  int completions = 0;
  Sequence s = Sequence::Create()
                   .Append(Linear(a, 1, 1))
                   .AppendInterval(0.5f)
                   .Append(Linear(b, 1, 1))
                   .OnComplete([&] { ++completions; });
  // 1 + 0.5 + 1: intervals count towards the length.
  EXPECT_FLOAT_EQ(s.Duration(), 2.5f);
  StepTo(0.5);
  EXPECT_NEAR(a, 0.5f, 1e-4f);
  EXPECT_EQ(b, -1.0f) << "the second tween has not started";
  // Inside the gap from 1 to 1.5, where a is finished and b has not begun.
  StepTo(1.2);
  EXPECT_EQ(a, 1.0f);
  EXPECT_EQ(b, -1.0f);
  StepTo(2.0);
  EXPECT_NEAR(b, 0.5f, 1e-4f);
  StepTo(2.5);
  EXPECT_EQ(b, 1.0f);
  EXPECT_EQ(completions, 1);
  // A sequence that has completed is also released, so its handle turns inactive.
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, InsertJoinAndPrependPlaceTweensInTime) {
  Sequence s = Sequence::Create()
                   .Append(Linear(a, 1, 1))    // 0..1, then 0.5..1.5 after the prepended interval
                   .Join(Linear(b, 1, 0.5f))   // with a
                   .Insert(2, Linear(c, 1, 1)) // 2..3, then 2.5..3.5
                   .PrependInterval(0.5f);
  EXPECT_FLOAT_EQ(s.Duration(), 3.5f);
  // Still within the prepended interval, which pushed all three tweens back by 0.5.
  StepTo(0.4);
  EXPECT_EQ(a, -1.0f);
  StepTo(0.75);
  // Both began at 0.5. After 0.25 s, a has done a quarter of its 1 s and b half of its 0.5 s.
  EXPECT_NEAR(a, 0.25f, 1e-4f);
  EXPECT_NEAR(b, 0.5f, 1e-4f);
  StepTo(2.4);
  EXPECT_EQ(c, -1.0f);
  StepTo(3.0);
  EXPECT_NEAR(c, 0.5f, 1e-4f);

  float d = -1;
  Sequence p = Sequence::Create().Append(Linear(a, 2, 1)).Prepend(Linear(d, 1, 0.5f));
  // Prepending a tween shifts the rest by its length, so the total is 0.5 + 1.
  EXPECT_FLOAT_EQ(p.Duration(), 1.5f);
}

TEST_F(SequenceTest, CallbacksFireOnceWhenTheirTimeIsPassedInEveryLoop) {
  std::vector<std::string> log;
  Sequence::Create()
      .AppendCallback([&] { log.push_back("start@" + std::to_string(std::lround(clock * 100))); })
      .AppendInterval(1)
      .InsertCallback(0.5f, [&] { log.push_back("mid@" + std::to_string(std::lround(clock * 100))); })
      .AppendCallback([&] { log.push_back("end@" + std::to_string(std::lround(clock * 100))); })
      .SetLoops(2, LoopType::Restart);
  // Runs a second past the end of both loops, so an extra firing would show up in the log.
  StepTo(3);
  // The clock is read before each update adds its 0.05 s.
  const std::vector<std::string> expected{"start@0", "mid@45", "end@95", "start@95", "mid@145", "end@195"};
  EXPECT_EQ(log, expected);
}

TEST_F(SequenceTest, StartDelayComesOnceAndRestartLoopsRewind) {
  // The hop-and-squash rhythm of a bouncing prop: start delay 1.6, a tween at 0, one at 1.7
  // lasting 0.3, looping for ever.
  Sequence s = Sequence::Create()
                   .SetDelay(1.6f)
                   .Insert(0, Linear(a, 1, 0.4f))
                   .Insert(1.7f, Linear(b, 1, 0.3f))
                   .SetLoops(-1, LoopType::Restart);
  // Without loops, the length is the end of the last child, 1.7 + 0.3. The start delay is not part
  // of it.
  EXPECT_FLOAT_EQ(s.Duration(false), 2.0f);
  StepTo(1.55);
  EXPECT_EQ(a, -1.0f);
  StepTo(1.8);
  EXPECT_NEAR(a, 0.5f, 1e-3f);
  // Sequence time is 3.25 - 1.6 = 1.65, just short of b's start at 1.7.
  StepTo(3.25);
  EXPECT_EQ(a, 1.0f);
  EXPECT_EQ(b, -1.0f);
  StepTo(3.45);
  EXPECT_NEAR(b, 0.5f, 1e-3f);
  // The second loop begins at 3.6 (no second delay): both tweens rewound, a plays again.
  StepTo(3.7);
  EXPECT_NEAR(a, 0.25f, 1e-3f);
  // Exactly 0 rather than -1 or 1: the rewind wrote b's start value although b is not due again
  // until 5.3.
  EXPECT_EQ(b, 0.0f);
  StepTo(5.45);
  EXPECT_NEAR(b, 0.5f, 1e-3f);
  StepTo(101.7);
  // 100.1 s after the delay is 50 whole loops plus 0.1 s, a quarter of a's 0.4 s. The tolerance is
  // wider because rounding adds up over some two thousand steps.
  EXPECT_NEAR(a, 0.25f, 1e-2f);
  EXPECT_TRUE(s.IsPlaying());
}

// The later tween starts from 1 and the earlier from 0, so rewinding has to go from last to first
// for the 0 to be written last.
TEST_F(SequenceTest, RestartLoopsRewindTheEarliestStartLast) {
  // After a pause, two tweens of one value: 0 -> 1, then 1 -> 3. A restart must show 0 again
  // during the pause, not 1.
  Sequence::Create().AppendInterval(0.5f).Append(Linear(a, 1, 1)).Append(Linear(a, 3, 1)).SetLoops(2);
  StepTo(2.0);
  EXPECT_NEAR(a, 2.0f, 1e-3f);
  // One loop lasts 2.5 s, so this is 0.1 s into the second loop's pause.
  StepTo(2.6);
  EXPECT_EQ(a, 0.0f);
  StepTo(3.5);
  EXPECT_NEAR(a, 0.5f, 1e-3f);
  StepTo(5.0);
  EXPECT_EQ(a, 3.0f);
}

TEST_F(SequenceTest, YoyoLoopsPlayTheChildrenBackwards) {
  int completions = 0;
  Sequence::Create()
      .Append(Linear(a, 1, 1))
      .Append(Linear(b, 1, 1))
      .SetLoops(2, LoopType::Yoyo)
      .OnComplete([&] { ++completions; });
  StepTo(1.5);
  EXPECT_EQ(a, 1.0f);
  EXPECT_NEAR(b, 0.5f, 1e-3f);
  // The backward pass runs from 2 to 4. At 2.5 the sequence stands at 1.5 again, half way through
  // b, and a has not been touched yet.
  StepTo(2.5);  // coming back: b first
  EXPECT_EQ(a, 1.0f);
  EXPECT_NEAR(b, 0.5f, 1e-3f);
  StepTo(3.5);
  EXPECT_NEAR(a, 0.5f, 1e-3f);
  EXPECT_EQ(b, 0.0f);
  StepTo(4.0);
  EXPECT_EQ(a, 0.0f);
  // Completion comes once, after the way back, and not at the turn.
  EXPECT_EQ(completions, 1);
}

// Steps longer than a child pass it whole; every loop's rewind brings back children that were
// left alone at their ends while later ones played.
TEST_F(SequenceTest, ChildrenPassedInOneStepAndRewoundByALoopLandWhereTheClockSays) {
  Sequence::Create()
      .Append(Linear(a, 1, 0.2f))
      .Append(Linear(b, 1, 0.2f))
      .Append(Linear(c, 1, 0.2f))
      .SetLoops(3, LoopType::Restart);
  struct Case { double time; float a, b, c; };
  // One loop lasts 0.6 s. At 0.75 the second loop is 0.15 s old, so a is at 0.15 / 0.2 = 0.75
  // while b and c are back at 0. At 1.75 the third loop is 0.55 s old, so c is at 0.75. By 2.5 all
  // loops, 1.8 s in total, are over.
  const Case cases[] = {{0.25, 1, 0.25f, -1}, {0.5, 1, 1, 0.5f}, {0.75, 0.75f, 0, 0},
                        {1.0, 1, 1, 0}, {1.5, 1, 0.5f, 0}, {1.75, 1, 1, 0.75f}, {2.5, 1, 1, 1}};
  for (const Case& k : cases) {
    StepTo(k.time, 0.25f);
    EXPECT_NEAR(a, k.a, 1e-3f) << k.time;
    EXPECT_NEAR(b, k.b, 1e-3f) << k.time;
    EXPECT_NEAR(c, k.c, 1e-3f) << k.time;
  }
}

TEST_F(SequenceTest, EndlessYoyoPulseOfOneTween) {
  // A button pulse: 1 to 1.1 over 0.3 s, ping-pong for ever.
  a = 1;
  Sequence s = Sequence::Create().Append(Linear(a, 1.1f, 0.3f)).SetLoops(-1, LoopType::Yoyo);
  float lowest = 2, highest = 0;
  for (int i = 0; i < 600; ++i) {
    Step(1, 1 / 60.0f);
    lowest = std::min(lowest, a);
    highest = std::max(highest, a);
  }
  EXPECT_NEAR(lowest, 1.0f, 1e-3f);
  EXPECT_NEAR(highest, 1.1f, 1e-3f);
  EXPECT_TRUE(s.IsPlaying());
}

TEST_F(SequenceTest, NestedTweensBelongToTheirSequence) {
  int childKills = 0, childCompletions = 0;
  Tweener child = Linear(a, 1, 1).OnKill([&] { ++childKills; }).OnComplete([&] { ++childCompletions; });
  Sequence s = Sequence::Create().Append(child);
  s.Pause();
  Step(5);
  EXPECT_EQ(a, -1.0f) << "a nested tween does not run by itself";
  // Neither call has any effect on a nested tween, because its sequence alone decides when it
  // ends.
  child.Kill();
  child.Complete();
  EXPECT_TRUE(child.IsActive());
  s.Play();
  Step(4);
  EXPECT_NEAR(a, 0.4f, 1e-4f);
  s.Kill();
  EXPECT_FALSE(child.IsActive());
  // Killing the sequence runs the child's OnKill but not its OnComplete, and a stays where it was.
  EXPECT_EQ(childKills, 1);
  EXPECT_EQ(childCompletions, 0);
  Step(10);
  EXPECT_NEAR(a, 0.4f, 1e-4f);
}

TEST_F(SequenceTest, SequencesNestInSequences) {
  Sequence inner = Sequence::Create().Append(Linear(a, 1, 1)).AppendInterval(1).SetLoops(2, LoopType::Restart);
  int completions = 0;
  Sequence outer = Sequence::Create().AppendInterval(0.5f).Append(inner).Append(Linear(b, 1, 1)).OnComplete([&] {
    ++completions;
  });
  // The inner sequence counts with its loops: 0.5 + 2 * 2 + 1.
  EXPECT_FLOAT_EQ(outer.Duration(), 5.5f);
  StepTo(3.0);  // inner's second loop, 0.5 in
  EXPECT_NEAR(a, 0.5f, 1e-3f);
  StepTo(5.0);
  EXPECT_NEAR(b, 0.5f, 1e-3f);
  StepTo(6.0);
  EXPECT_EQ(completions, 1);
}

TEST_F(SequenceTest, KillingTheSequenceFromAChildCallbackStopsItAtOnce) {
  // Declared before it is built, because the child's callback captures it by reference and reads
  // it only when it runs.
  Sequence s;
  bool laterRan = false;
  s = Sequence::Create()
          .Append(Linear(a, 1, 0.1f).OnComplete([&] { s.Kill(); }))
          .AppendCallback([&] { laterRan = true; })
          .Append(Linear(b, 1, 1));
  StepTo(2);
  EXPECT_EQ(a, 1.0f);
  // This callback sits at the very time the kill happens, so the sequence has to check that it is
  // still alive between two children of the same update.
  EXPECT_FALSE(laterRan);
  EXPECT_EQ(b, -1.0f);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, CompletingASequenceRunsEverythingInIt) {
  int calls = 0;
  Sequence s = Sequence::Create().Append(Linear(a, 1, 1)).AppendCallback([&] { ++calls; }).Append(Linear(b, 2, 1));
  Step(2);
  // Jumps from 0.2 s to the end, firing the callback passed on the way once and letting b write
  // its end value.
  s.Complete();
  EXPECT_EQ(a, 1.0f);
  EXPECT_EQ(b, 2.0f);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, OnlyUnstartedFreeTweensJoinAndOnlyBeforeTheSequenceStarts) {
  int warnings = 0;
  Log::SetSink([&](LogLevel level, std::string_view) { warnings += level == LogLevel::Warning; });
  Tweener running = Linear(a, 1, 1);
  Step(1);
  Sequence s = Sequence::Create().Append(running);  // already started
  EXPECT_EQ(warnings, 1);
  Tweener owned = Linear(b, 1, 1);
  Sequence first = Sequence::Create().Append(owned);
  Sequence::Create().Append(owned);  // already in a sequence
  s.Append(s);                        // itself
  // One warning each for the running tween, the tween already owned, and the sequence added to
  // itself.
  EXPECT_EQ(warnings, 3);
  Step(1);
  first.Append(Linear(c, 1, 1));  // the sequence has started
  first.AppendInterval(4);
  Log::SetSink(nullptr);
  EXPECT_EQ(warnings, 5);
  // The two refused additions left the length alone, and the refused running tween below keeps
  // playing on its own.
  EXPECT_FLOAT_EQ(first.Duration(), 1.0f);
  EXPECT_TRUE(running.IsPlaying());
}

TEST_F(SequenceTest, EndlessChildrenPlayOnceAndEasedSequencesWarpTheirClock) {
  std::string warning;
  Log::SetSink([&](LogLevel, std::string_view m) { warning = m; });
  Sequence s = Sequence::Create().Append(Linear(a, 1, 1).SetLoops(-1)).SetEase(Ease::InQuad);
  Log::SetSink(nullptr);
  EXPECT_NE(warning.find("endless loops"), std::string::npos);
  // Endless loops would give the sequence no end, so the child counts as a single pass of 1 s.
  EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
  StepTo(0.5);
  // The ease bends the sequence's own time: at half way InQuad gives 0.25, and the linear child
  // shows that directly.
  EXPECT_NEAR(a, 0.25f, 1e-3f);
  StepTo(1.0);
  EXPECT_EQ(a, 1.0f);
  EXPECT_FALSE(s.IsActive());
}

}  // namespace
