// The main loop: a fixed logic step whatever the frame rate, input edges seen once, the app's
// pause, and drawing between steps.
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/input.h"
#include "engine/platform/app_lifecycle.h"
#include "engine/routines/routine.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "tests/support/frame_driver.h"

namespace hl {
namespace {

constexpr double kStep = FrameLoop::kStepSeconds;

// A car tuned the way the game's speed control is: a share of the gap to the top speed each
// step, and an edge-triggered brake. Its run depends on the step, not on the frame.
class Car : public Behaviour<Car> {
 public:
  float speed = 0, distance = 0;
  int presses = 0, releases = 0;
  std::vector<bool> pauses;
  void Update() override {
    if (Input::GetMouseButtonDown(0)) ++presses;
    if (Input::GetMouseButtonUp(0)) ++releases;
    const float target = Input::GetMouseButton(0) ? 0.0f : 20.0f;
    speed += (target - speed) * 0.05f;
    distance += speed * Time::deltaTime();
  }
  void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
  Routine Wait(float seconds, bool& done) {
    co_await WaitForSeconds(seconds);
    done = true;
  }
};

struct Loop : test::FrameDriver {
  Loop() { Input::Reset(); }
  ~Loop() {
    TweenManager::Instance().Reset();
    RoutineScheduler::Main().Clear();
    Input::Reset();
  }
  // Frames of `seconds` each until `total` game seconds have been covered; returns the steps
  // each frame ran.
  std::vector<int> Cover(double seconds, double total) {
    std::vector<int> steps;
    for (int i = 0, n = static_cast<int>(total / seconds + 0.5); i < n; ++i) steps.push_back(loop.RunFrame(seconds, seconds));
    return steps;
  }
};

TEST(FrameLoopTest, FramesRunWholeStepsAndALongStallIsCapped) {
  struct Case {
    const char* what;
    double frame;
    int frames;
    std::vector<int> steps;
  } cases[] = {
      {"60 Hz", 1.0 / 60, 3, {1, 1, 1}},
      {"30 Hz", 1.0 / 30, 3, {2, 2, 2}},
      {"120 Hz", 1.0 / 120, 4, {0, 1, 0, 1}},
      {"45 Hz", 1.0 / 45, 3, {1, 1, 2}},
      {"a half-second stall, capped at 6 steps", 0.5, 2, {6, 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Loop l;
    l.loop.SetMaxStepsPerFrame(6);
    std::vector<int> steps;
    for (int i = 0; i < c.frames; ++i) steps.push_back(l.loop.RunFrame(c.frame, c.frame));
    EXPECT_EQ(steps, c.steps);
    int total = 0;
    for (int s : steps) total += s;
    EXPECT_EQ(Time::frameCount(), total);
    EXPECT_NEAR(Time::timeAsDouble(), total * kStep, 1e-6);
    EXPECT_FLOAT_EQ(Time::deltaTime(), FrameLoop::kStep);
  }
}

TEST(FrameLoopTest, TheSameInputGivesTheSameRunAtAnyFrameRate) {
  struct Result {
    float distance;
    int presses, releases;
    int64_t steps;
  };
  auto play = [](double fps) {
    Loop l;
    Car* car = GameObject::Create("car")->AddComponent<Car>();
    // The brake is held from game second 1 to 1.5, set between frames as a pumped event would be.
    for (int frame = 0; Time::timeAsDouble() < 3.0 - 1e-9; ++frame) {
      const double t = Time::timeAsDouble();
      Input::SetScriptedPointer(t >= 1.0 - 1e-9 && t < 1.5 - 1e-9, {0, 0});
      l.loop.RunFrame(1.0 / fps, 1.0 / fps);
    }
    return Result{car->distance, car->presses, car->releases, Time::frameCount()};
  };
  const Result at60 = play(60);
  EXPECT_EQ(at60.presses, 1);
  EXPECT_EQ(at60.releases, 1);
  for (double fps : {30.0, 120.0, 45.0, 20.0}) {
    SCOPED_TRACE(fps);
    const Result r = play(fps);
    EXPECT_EQ(r.steps, at60.steps);
    EXPECT_EQ(r.presses, 1) << "a press is seen by one step, in frames of no step or of several";
    EXPECT_EQ(r.releases, 1);
    EXPECT_NEAR(r.distance, at60.distance, 0.2f) << "the brake lands within a frame of the same step";
  }
}

TEST(FrameLoopTest, PauseStopsTheGameClockRoutinesAndTweensAndIsHeardOnceEachWay) {
  Loop l;
  double platformSeconds = 0;
  l.loop.AddPlatformTick([&](double s) { platformSeconds += s; });
  int draws = 0;
  l.loop.Add(FramePhase::Render, [&] { ++draws; });
  GameObject* o = GameObject::Create("car");
  Car* car = o->AddComponent<Car>();
  bool waited = false;
  car->StartCoroutine(car->Wait(0.5f, waited));
  Tween::Move(o->transform(), {10, 0, 0}, 1.0f).SetEase(Ease::Linear);
  l.Cover(kStep, 0.25);

  const double clock = Time::timeAsDouble();
  const Vector3 at = o->transform().position();
  const float distance = car->distance;
  AppLifecycle::PushCover();  // a full-screen ad
  AppLifecycle::SetMinimised(true);
  platformSeconds = 0;
  draws = 0;
  const std::vector<int> steps = l.Cover(kStep, 2.0);
  EXPECT_EQ(draws, 0) << "nothing is drawn while minimised";
  EXPECT_EQ(steps, std::vector<int>(steps.size(), 0));
  EXPECT_EQ(Time::timeAsDouble(), clock);
  EXPECT_EQ(o->transform().position(), at);
  EXPECT_EQ(car->distance, distance);
  EXPECT_FALSE(waited);
  EXPECT_NEAR(platformSeconds, 2.0, 1e-6) << "the ad's own clock goes on";
  EXPECT_EQ(car->pauses, std::vector<bool>{true});

  AppLifecycle::SetMinimised(false);
  l.Cover(kStep, 0.1);
  EXPECT_EQ(car->pauses, std::vector<bool>{true}) << "still covered";
  EXPECT_EQ(draws, 6) << "the cover is drawn over the stopped game";
  AppLifecycle::PopCover();
  l.Cover(kStep, 0.2);
  EXPECT_FALSE(waited);
  l.Cover(kStep, 0.1);
  EXPECT_TRUE(waited);
  EXPECT_NEAR(o->transform().position().x, 5.5f, 0.2f);
  EXPECT_EQ(car->pauses, (std::vector<bool>{true, false}));
}

TEST(FrameLoopTest, ATapMadeOverAPausedGameIsNotHandedToItAfterwards) {
  Loop l;
  Car* car = GameObject::Create("car")->AddComponent<Car>();
  AppLifecycle::PushCover();
  Input::SetScriptedPointer(true, {0, 0});  // the ad's close button
  l.loop.RunFrame(kStep, kStep);
  Input::SetScriptedPointer(false, {0, 0});
  l.loop.RunFrame(kStep, kStep);
  AppLifecycle::PopCover();
  l.Cover(kStep, 0.1);
  EXPECT_EQ(car->presses, 0);
  EXPECT_EQ(car->releases, 0);
}

TEST(FrameLoopTest, DrawingAt120HzPlacesMovedObjectsBetweenSteps) {
  Loop l;
  GameObject* o = GameObject::Create("mover");
  GameObject* still = GameObject::Create("still");
  still->transform().SetPosition({0, 5, 0});
  l.loop.Add(FramePhase::Updates, [o] { o->transform().Translate({1, 0, 0}); });
  std::vector<float> drawn;
  l.loop.Add(FramePhase::Render, [&] {
    drawn.push_back(o->transform().position().x);
    EXPECT_EQ(still->transform().position().y, 5.0f);
  });
  l.loop.SetInterpolation(true);
  for (int i = 0; i < 6; ++i) l.loop.RunFrame(1.0 / 120, 1.0 / 120);
  // Frames alternate no step and one step; from the first step on they draw 0 | 0.5 | 1 | 1.5:
  // one step behind, evenly spaced.
  ASSERT_EQ(drawn.size(), 6u);
  for (size_t i = 2; i < drawn.size(); ++i) EXPECT_NEAR(drawn[i] - drawn[i - 1], 0.5f, 1e-4f) << i;
  EXPECT_EQ(o->transform().position().x, 3.0f) << "game logic sees whole steps only";
}

// Only what moved in the last step is placed between steps: not what stood still, nor what was
// made, re-parented or destroyed during it (a destroyed one is not touched again).
TEST(FrameLoopTest, OnlyWhatMovedInTheLastStepIsDrawnBetweenSteps) {
  Loop l;
  GameObject* mover = GameObject::Create("mover");
  GameObject* still = GameObject::Create("still");
  GameObject* doomed = GameObject::Create("doomed");
  GameObject* carried = GameObject::Create("carried");
  GameObject* made = nullptr;
  int step = 0;
  l.loop.Add(FramePhase::Updates, [&] {
    ++step;
    mover->transform().Translate({1, 0, 0});
    still->transform().SetPosition(still->transform().position());  // written, but not moved
    if (step == 2) {
      doomed->transform().SetPosition({9, 9, 9});
      Destroy(doomed);
      carried->transform().SetParent(&mover->transform());
      carried->transform().SetLocalPosition({0, 4, 0});
      made = GameObject::Create("made");
      made->transform().SetPosition({0, 7, 0});
      made->transform().SetPosition({0, 8, 0});
    }
  });
  std::vector<float> moverX, madeY, carriedY;
  l.loop.Add(FramePhase::Render, [&] {
    moverX.push_back(mover->transform().position().x);
    if (made) madeY.push_back(made->transform().position().y);
    if (step >= 2) carriedY.push_back(carried->transform().localPosition().y);
  });
  l.loop.SetInterpolation(true);
  l.loop.RunFrame(1.5 / 60, 1.5 / 60);  // step 1, then half a step pending
  EXPECT_EQ(l.loop.interpolated(), 1u) << "only the mover";
  l.loop.RunFrame(1.0 / 60, 1.0 / 60);  // step 2
  EXPECT_EQ(l.loop.interpolated(), 1u) << "the made, re-parented and destroyed ones are drawn where they are";
  EXPECT_EQ(moverX, (std::vector<float>{0.5f, 1.5f}));
  EXPECT_EQ(madeY, std::vector<float>{8.0f});
  EXPECT_EQ(carriedY, std::vector<float>{4.0f});
  EXPECT_EQ(mover->transform().position().x, 2.0f) << "game logic sees whole steps only";
}

TEST(FrameLoopTest, APausedGameIsDrawnWhereItStands) {
  Loop l;
  GameObject* button = GameObject::Create("button");  // a screen's button, never laid out yet
  std::vector<float> drawn;
  bool laidOut = false;
  l.loop.Add(FramePhase::Render, [&] {
    if (!laidOut) button->transform().SetPosition({0, -390, 0});  // its first layout, while drawing
    laidOut = true;
    drawn.push_back(button->transform().position().y);
  });
  l.loop.SetInterpolation(true);
  l.loop.RunFrame(1.5 / 60, 1.5 / 60);  // one step, half a step pending
  AppLifecycle::PushCover();            // an ad over the game from that step on
  for (int i = 0; i < 3; ++i) l.loop.RunFrame(1.0 / 60, 1.0 / 60);
  AppLifecycle::PopCover();
  EXPECT_EQ(drawn, std::vector<float>(4, -390.0f)) << "not half-way from where it was before its layout";
}

TEST(FrameLoopTest, WhatTheDrawingPlacesStaysPlacedWhileTheStepsAnimateTheRest) {
  Loop l;
  GameObject* button = GameObject::Create("button");  // pulses every step, laid out on its first draw
  float pulse = 1;
  l.loop.Add(FramePhase::Updates, [&] { button->transform().SetLocalScale(Vector3(pulse += 0.01f)); });
  bool laidOut = false;
  l.loop.Add(FramePhase::Render, [&] {
    if (!laidOut) button->transform().SetLocalPosition({0, -390, 0});
    laidOut = true;
  });
  l.loop.SetInterpolation(true);
  for (int i = 0; i < 4; ++i) l.loop.RunFrame(1.5 / 60, 1.5 / 60);
  EXPECT_EQ(button->transform().localPosition().y, -390.0f) << "the layout is not undone after drawing";
  EXPECT_FLOAT_EQ(button->transform().localScale().x, pulse) << "the steps' scale is put back whole";
}

}  // namespace
}  // namespace hl
