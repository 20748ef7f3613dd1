/*
 * Exercises the follow camera in two settings: a fixture with a bare camera and car object,
 * stepped frame by frame, and a whole level driven to its finish line. The fixture tests call
 * ResetDir, SetTarget, OnGameStart and OnReachFinal by hand and compare the camera's transform
 * with a goal built from followDir. The level test turns the camera and car transforms into a
 * Framing each frame and judges it against the one taken just after the start.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/input/input.h"
#include "game/core/run/camera_ctrl.h"
#include "game/core/hazards/path_follower.h"
#include "game/core/run/player.h"
#include "game/core/run/player_manager.h"
#include "tests/game/hazards/level_scene.h"
#include "tests/support/frame_driver.h"

using namespace hl;

namespace {

class CameraCtrlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    camObj = GameObject::Create("Camera");
    camObj->transform().SetPosition({5, 5, 5});
    cam = camObj->AddComponent<CameraCtrl>();
    car = GameObject::Create("Car");
    car->transform().SetPosition({0, 0, 10});
  }
  test::FrameDriver frames;
  GameObject* camObj = nullptr;
  CameraCtrl* cam = nullptr;
  GameObject* car = nullptr;
};

TEST_F(CameraCtrlTest, NothingMovesTheCameraBeforeATarget) {
  // SetUp never calls SetTarget, so ten updates must leave the camera exactly where it was put.
  frames.Frames(10);
  EXPECT_EQ(camObj->transform().position(), (Vector3{5, 5, 5}));
}

// The framings as a player sees them, in the real game scene driven through a bonus road
// (its hazards only burst, so holding all the way is safe).
struct Framing {
  float distance;     // camera to car
  float height;       // camera above the car
  float behind;       // camera behind the car, along the car's heading
  float offCentre;    // degrees between the view's centre and the car
};
// Both offsets come from the car-to-camera vector; the sign of behind is flipped so that positive
// means at the car's back. With the car at the origin heading along +z and the camera at (0, 3,
// -4), distance is 5, height 3 and behind 4.
Framing FramingOf(GameManager& gm) {
  Transform& cam = gm.cameraCtrl->transform();
  Transform& car = gm.playerManager->curPlayer->transform();
  const Vector3 toCam = cam.position() - car.position();
  const float cosine = glm::dot(Math::Normalize(-toCam), cam.forward());
  // Rounding can push the cosine slightly past 1, where acos gives NaN, hence the clamp.
  return {glm::length(toCam), toCam.y, -glm::dot(toCam, car.forward()),
          std::acos(std::clamp(cosine, -1.0f, 1.0f)) * Math::Rad2Deg};
}

TEST(CameraInPlay, TheCameraRidesAboveTheCarAtASteadyDistanceThenClosesInBehindItAtTheFinish) {
  test::LevelScene scene;
  GameManager& gm = scene.gm();
  scene.BeginRoad(0, /*bonus=*/true);
  scene.Seconds(1.0f);
  gm.GameStart();
  scene.beforeUpdates = [] { Input::SetScriptedPointer(true, {10, 10}); };
  scene.Frame();
  const Framing start = FramingOf(gm);
  // A height above half the distance means the camera sits more than 30 degrees above the car.
  EXPECT_GT(start.height, 0.5f * start.distance) << "the camera looks down on the car";
  PathFollower* car = gm.playerManager->curPlayer->GetPathFollower();
  const float from = car->distanceTravelled;
  // The frame limit ends the loop if the car never arrives; the assertion after it then reports
  // that.
  for (int frame = 0; frame < 600 && !gm.hasReachFinal; ++frame) {
    scene.Frame();
    if (gm.hasReachFinal) break;  // the finish framing began this frame
    const Framing f = FramingOf(gm);
    ASSERT_NEAR(f.distance, start.distance, 0.05f) << "frame " << frame << ": the camera keeps its distance";
    ASSERT_NEAR(f.height, start.height, 0.5f) << "frame " << frame;
    ASSERT_LT(f.offCentre, 1.0f) << "frame " << frame << ": the car stays in the middle of the view";
  }
  ASSERT_TRUE(gm.hasReachFinal) << "the car did not reach the finish line";
  EXPECT_GT(car->distanceTravelled - from, 50.0f);

  EXPECT_GT(FramingOf(gm).distance, 0.9f * start.distance) << "no jump at the finish line";
  scene.Seconds(3.0f);
  const Framing finish = FramingOf(gm);
  EXPECT_LT(finish.distance, 0.7f * start.distance) << "the camera comes closer";
  EXPECT_GT(finish.behind, 0.0f) << "and swings round behind the car";
  EXPECT_GT(finish.height, 0.0f);
  EXPECT_LT(finish.offCentre, 25.0f) << "still looking at the car";
}

TEST_F(CameraCtrlTest, TheFinishFramingSettlesSlowlyAboveAndBehind) {
  cam->ResetDir();
  cam->SetTarget(&car->transform());
  cam->OnGameStart();
  frames.Frame();
  cam->OnReachFinal();
  const Vector3 goal = car->transform().position() + cam->followDir * 6.0f;
  frames.Frames(10);
  // Closing 3 % of the gap per frame leaves 0.97^10, about 74 %, after ten frames, and practically
  // nothing after 400 more.
  EXPECT_GT(glm::length(camObj->transform().position() - goal), 1.0f) << "3 % a frame takes many frames";
  frames.Frames(400);
  EXPECT_NEAR(glm::length(camObj->transform().position() - goal), 0.0f, 1e-2f);
  // The view aims two units above the car's position; a dot product over 0.999 allows about 2.6
  // degrees of error.
  Vector3 toLook = (car->transform().position() + Vector3{0, 2, 0}) - camObj->transform().position();
  EXPECT_GT(glm::dot(Math::Normalize(toLook), camObj->transform().forward()), 0.999f);
}

TEST_F(CameraCtrlTest, ARestartGlidesBackWithoutChangingTheDirection) {
  cam->ResetDir();
  const Vector3 dir = cam->followDir;
  cam->SetTarget(&car->transform());
  cam->OnGameStart();
  GameObject* fresh = GameObject::Create("Fresh car");
  // A second target after the start stands for the new car of a restart: followDir must survive
  // the switch.
  cam->SetTarget(&fresh->transform());
  EXPECT_EQ(cam->followDir, dir);
  EXPECT_FLOAT_EQ(cam->followInterpolation, 0.1f);
}

}  // namespace
