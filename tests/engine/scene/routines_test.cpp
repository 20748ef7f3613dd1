/*
 * These tests start coroutines and timed calls on a Runner component and step game time with a
 * FrameDriver. They check when each wait ends, and that the owner's deactivation or destruction
 * ends its pending work, partly by asking the main scheduler how many routines remain.
 */
#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "tests/support/frame_driver.h"

using namespace hl;

namespace {

class Runner : public Behaviour<Runner> {
 public:
  int ticks = 0;
  bool finished = false;
  Routine Count(float wait) {
    while (ticks < 3) {
      co_await WaitForSeconds(wait);
      ++ticks;
    }
    finished = true;
  }
};

TEST(RoutineTest, WaitsInGameTimeAndFrames) {
  test::FrameDriver frames;
  Runner* r = GameObject::Create("r")->AddComponent<Runner>();
  r->StartCoroutine(r->Count(0.5f));
  // A frame lasts 1/60 s, so 29 frames fall just short of 0.5 s and the 30th reaches it.
  frames.Frames(29);
  EXPECT_EQ(r->ticks, 0);
  frames.Frame();
  EXPECT_EQ(r->ticks, 1);
  // Sixty more frames cover the two remaining waits, which brings ticks to 3 and ends the loop.
  frames.Seconds(1.0f);
  EXPECT_TRUE(r->finished);
  EXPECT_EQ(RoutineScheduler::Main().RoutineCount(), 0u);
}

TEST(RoutineTest, StopsWhenTheOwnerIsDeactivatedOrDestroyed) {
  test::FrameDriver frames;
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  Runner* ra = a->AddComponent<Runner>();
  Runner* rb = b->AddComponent<Runner>();
  ra->StartCoroutine(ra->Count(0.1f));
  rb->StartCoroutine(rb->Count(0.1f));
  // Both owners go before the first 0.1 s wait is over, so neither routine reaches its first tick.
  a->SetActive(false);
  Destroy(b);
  frames.Seconds(1.0f);
  EXPECT_EQ(ra->ticks, 0);
  a->SetActive(true);
  frames.Seconds(1.0f);
  EXPECT_EQ(ra->ticks, 0) << "a stopped routine does not come back";
  EXPECT_EQ(RoutineScheduler::Main().RoutineCount(), 0u);
}

TEST(RoutineTest, InvokeRepeatingKeepsItsRateUntilCancelled) {
  test::FrameDriver frames;
  Runner* r = GameObject::Create("r")->AddComponent<Runner>();
  int calls = 0;
  r->InvokeRepeating("Tick", [&] { ++calls; }, 0.0f, 0.5f);
  frames.Seconds(2.0f);  // at 0, 0.5, 1.0, 1.5, 2.0
  EXPECT_EQ(calls, 5);
  r->CancelInvoke("Tick");
  frames.Seconds(1.0f);
  EXPECT_EQ(calls, 5);
  r->Invoke("Once", [&] { ++calls; }, 0.25f);
  Destroy(&r->gameObject());
  frames.Seconds(1.0f);
  EXPECT_EQ(calls, 5) << "a timed call dies with its owner";
}

}  // namespace
