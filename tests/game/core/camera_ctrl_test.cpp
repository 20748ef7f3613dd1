#include <gtest/gtest.h>

#include "game/core/camera_ctrl.h"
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
  frames.Frames(10);
  EXPECT_EQ(camObj->transform().position(), (Vector3{5, 5, 5}));
}

TEST_F(CameraCtrlTest, TheThreeFramingsSetTheirFactorsAsATable) {
  struct Row {
    const char* name;
    void (*enter)(CameraCtrl&, Transform&);
    float follow, look, dis;
    Vector3 offset;
  };
  const Row rows[] = {
      {"soft", [](CameraCtrl& c, Transform& t) { c.SetTarget(&t); }, 0.1f, 0.2f, 12, {0, 0, 0}},
      {"rigid", [](CameraCtrl& c, Transform&) { c.OnGameStart(); }, 1, 1, 12, {0, 0, 0}},
      {"finish", [](CameraCtrl& c, Transform&) { c.OnReachFinal(); }, 0.03f, 0.2f, 6, {0, 2, 0}},
  };
  cam->ResetDir();
  const Vector3 dir = cam->followDir;
  EXPECT_NEAR(glm::length(dir), 1.0f, 1e-5f);
  EXPECT_GT(dir.y, 0.0f);
  for (const Row& r : rows) {
    r.enter(*cam, car->transform());
    EXPECT_FLOAT_EQ(cam->followInterpolation, r.follow) << r.name;
    EXPECT_FLOAT_EQ(cam->lookAtInterpolation, r.look) << r.name;
    EXPECT_FLOAT_EQ(cam->followDis, r.dis) << r.name;
    EXPECT_EQ(cam->LookOffset, r.offset) << r.name;
  }
  // The finish framing looks from above and behind the car (the car faces +z here).
  EXPECT_GT(cam->followDir.y, 0.0f);
  EXPECT_LT(cam->followDir.z, 0.0f);
}

TEST_F(CameraCtrlTest, TheFinishFramingSettlesSlowlyAboveAndBehind) {
  cam->ResetDir();
  cam->SetTarget(&car->transform());
  cam->OnGameStart();
  frames.Frame();
  cam->OnReachFinal();
  const Vector3 goal = car->transform().position() + cam->followDir * 6.0f;
  frames.Frames(10);
  EXPECT_GT(glm::length(camObj->transform().position() - goal), 1.0f) << "3 % a frame takes many frames";
  frames.Frames(400);
  EXPECT_NEAR(glm::length(camObj->transform().position() - goal), 0.0f, 1e-2f);
  Vector3 toLook = (car->transform().position() + Vector3{0, 2, 0}) - camObj->transform().position();
  EXPECT_GT(glm::dot(Math::Normalize(toLook), camObj->transform().forward()), 0.999f);
}

TEST_F(CameraCtrlTest, ARestartGlidesBackWithoutChangingTheDirection) {
  cam->ResetDir();
  const Vector3 dir = cam->followDir;
  cam->SetTarget(&car->transform());
  cam->OnGameStart();
  GameObject* fresh = GameObject::Create("Fresh car");
  cam->SetTarget(&fresh->transform());
  EXPECT_EQ(cam->followDir, dir);
  EXPECT_FLOAT_EQ(cam->followInterpolation, 0.1f);
}

}  // namespace
