/*
 * Drives a trail frame by frame and checks the points it lays, their fading and the draw calls
 * they cost. Each move shifts the object first and then runs one frame, and the trail samples the
 * new position during that frame. Rendering is a separate call on the null backend, so the draw
 * count needs no window.
 */
#include <gtest/gtest.h>

#include "engine/render/system/render_system.h"
#include "engine/render/queue/screen.h"
#include "engine/render/effects/trail_renderer.h"
#include "render_test_scene.h"
#include "tests/support/frame_driver.h"

using namespace hl;

class TrailRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RenderSystem::UseNullBackend();
    test::MakeCamera({0, 10, -10}, {45, 0, 0});
    GameObject* o = GameObject::Create("Trail");
    trail = o->AddComponent<TrailRenderer>();
    trail->time = 1.0f;
    trail->minVertexDistance = 0.5f;
  }
  // One frame in which the object moves by `step` along x.
  void MoveFrame(float step) {
    // World space keeps the step along the world's x whatever the object's rotation, so expected
    // positions are plain sums of steps.
    trail->transform().Translate({step, 0, 0}, Space::World);
    frames.Frame();
  }
  test::FrameDriver frames;
  TrailRenderer* trail = nullptr;
};

TEST_F(TrailRendererTest, LaysAPointEachTimeTheObjectHasMovedFarEnough) {
  frames.Frame();
  EXPECT_EQ(trail->positionCount(), 1u);
  for (int i = 0; i < 4; ++i) MoveFrame(0.2f);  // 0.8 in all: one more point at 0.6
  EXPECT_EQ(trail->positionCount(), 2u);
  EXPECT_NEAR(trail->GetPosition(1).x, 0.6f, 1e-4f);
  RenderSystem::Render();
  EXPECT_EQ(RenderSystem::lastFrameDrawCalls(), 1);
}

TEST_F(TrailRendererTest, PointsFadeAfterTheirTimeAndNotEmittingLaysNone) {
  for (int i = 0; i < 10; ++i) MoveFrame(1.0f);
  size_t laid = trail->positionCount();
  EXPECT_EQ(laid, 10u);
  trail->emitting = false;
  // Points were laid one frame apart, so they expire one by one. After 55 frames some of the ten
  // are gone and some remain, which is why the count is checked from both sides.
  for (int i = 0; i < 55; ++i) MoveFrame(1.0f);  // nothing new; the oldest pass their second
  EXPECT_LT(trail->positionCount(), laid);
  EXPECT_GT(trail->positionCount(), 0u);
  frames.Seconds(1.0f);
  EXPECT_EQ(trail->positionCount(), 0u);
  RenderSystem::Render();
  EXPECT_EQ(RenderSystem::lastFrameDrawCalls(), 0);
}

TEST_F(TrailRendererTest, HiddenTrailDrawsNothingAndStartsAfreshWhenShown) {
  for (int i = 0; i < 5; ++i) MoveFrame(1.0f);
  trail->gameObject().SetActive(false);
  RenderSystem::Render();
  EXPECT_EQ(RenderSystem::lastFrameDrawCalls(), 0);
  trail->transform().SetPosition({100, 0, 0});
  trail->gameObject().SetActive(true);
  frames.Frame();
  // No streak from where it was hidden to where it is shown.
  ASSERT_EQ(trail->positionCount(), 1u);
  EXPECT_EQ(trail->GetPosition(0), Vector3(100, 0, 0));
}

TEST_F(TrailRendererTest, ClearDropsEveryPoint) {
  for (int i = 0; i < 5; ++i) MoveFrame(1.0f);
  trail->Clear();
  EXPECT_EQ(trail->positionCount(), 0u);
}
