// Starting, stopping, hiding, destroying and clearing from inside a running routine. Each case
// keeps reading the routine's own frame after the call that may end it, so a frame destroyed
// while it executes shows up under AddressSanitizer, and one that runs on shows in the log.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "tests/support/frame_driver.h"

using namespace hl;

namespace {

using Log = std::vector<std::string>;

class Script : public Behaviour<Script> {
 public:
  // Three parts a frame apart; `act` runs at the start of part `actAt`. Touches only its
  // frame (never `this`), so it may outlive its component.
  Routine Run(Log& log, std::string name, std::function<void()> act, int actAt) {
    for (int part = 0; part < 3; ++part) {
      if (part == actAt) act();
      log.push_back(name + std::to_string(part));
      co_await NextFrame();
    }
    log.push_back(name + " done");
  }
};

struct World {
  Log log;
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  Script* sa = a->AddComponent<Script>();
  Script* sb = b->AddComponent<Script>();
};

struct Case {
  const char* what;
  int actAt;  // part of routine A that acts
  std::function<void(World&)> act;
  bool bRunsToo;  // B is started beside A, doing nothing of its own
  Log expected;
};

TEST(RoutineSafetyTest, EndingARoutineFromInsideOneLetsItsCurrentPartFinish) {
  const Case cases[] = {
      {"its first part hides its own object", 0, [](World& w) { w.a->SetActive(false); }, false, {"A0"}},
      {"a later part hides its own object", 1, [](World& w) { w.a->SetActive(false); }, false, {"A0", "A1"}},
      {"it stops all its owner's routines", 1, [](World& w) { w.sa->StopAllCoroutines(); }, false, {"A0", "A1"}},
      {"it destroys its object", 1, [](World& w) { Destroy(w.a); }, false, {"A0", "A1"}},
      {"its first part starts B, whose first part hides A's object", 0,
       [](World& w) { w.sb->StartCoroutine(w.sb->Run(w.log, "B", [&w] { w.a->SetActive(false); }, 0)); },
       false, {"B0", "A0", "B1", "B2", "B done"}},
      {"a later part starts B, whose first part hides A's object", 1,
       [](World& w) { w.sb->StartCoroutine(w.sb->Run(w.log, "B", [&w] { w.a->SetActive(false); }, 0)); },
       false, {"A0", "B0", "A1", "B1", "B2", "B done"}},
      {"B, started by A, hides both objects", 1,
       [](World& w) {
         w.sb->StartCoroutine(w.sb->Run(w.log, "B", [&w] { w.a->SetActive(false); w.b->SetActive(false); }, 0));
       },
       false, {"A0", "B0", "A1"}},
      {"it clears the scheduler mid-tick, with B still to run", 1, [](World&) { RoutineScheduler::Main().Clear(); }, true,
       {"A0", "B0", "A1"}},
      {"it resets the scene, destroying its own component", 1, [](World&) { SceneManager::Reset(); }, true,
       {"A0", "B0", "A1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::FrameDriver frames;
    World w;
    w.sa->StartCoroutine(w.sa->Run(w.log, "A", [&] { c.act(w); }, c.actAt));
    if (c.bRunsToo) w.sb->StartCoroutine(w.sb->Run(w.log, "B", [] {}, -1));
    frames.Frames(5);
    EXPECT_EQ(w.log, c.expected);
    EXPECT_EQ(RoutineScheduler::Main().RoutineCount(), 0u);
  }
}

TEST(RoutineSafetyTest, AWaitWhoseConditionStopsItsOwnRoutineEndsIt) {
  test::FrameDriver frames;
  World w;
  struct Waiter {
    static Routine Wait(Script* self, Log& log) {
      // Asked first as the routine starts (not yet), then by the scheduler, which it stops.
      co_await WaitUntil([self, asked = 0]() mutable {
        if (++asked == 1) return false;
        self->StopAllCoroutines();
        return true;
      });
      log.push_back("resumed");
    }
  };
  w.sa->StartCoroutine(Waiter::Wait(w.sa, w.log));
  frames.Frames(3);
  EXPECT_TRUE(w.log.empty());
  EXPECT_EQ(RoutineScheduler::Main().RoutineCount(), 0u);
}

TEST(RoutineSafetyTest, ATimedCallThatClearsTheSchedulerEndsTheTickCleanly) {
  test::FrameDriver frames;
  World w;
  int calls = 0;
  w.sa->Invoke("clear", [&] { ++calls; RoutineScheduler::Main().Clear(); }, 0.0f);
  w.sb->InvokeRepeating("count", [&] { ++calls; }, 0.0f, 0.01f);
  w.sb->StartCoroutine(w.sb->Run(w.log, "B", [] {}, -1));
  frames.Frames(3);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(w.log, Log{"B0"});
  EXPECT_EQ(RoutineScheduler::Main().InvokeCount(), 0u);
  // The scheduler takes new work after a clear.
  w.sb->StartCoroutine(w.sb->Run(w.log, "C", [] {}, -1));
  frames.Frames(4);
  EXPECT_EQ(w.log, (Log{"B0", "C0", "C1", "C2", "C done"}));
}

}  // namespace
