/*
 * Tests the car's speed control, finish detection and progress report by playing the part of the
 * level flow itself. The fixture builds a road, a car template and the two managers; StartRun puts
 * a fresh car on the road and switches control on, and Hold then feeds a pressed or released
 * pointer for a number of frames. The tests read the results from the car's speed and travelled
 * distance, from hasStart and from PlayerData.
 */
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/path/road_path.h"
#include "engine/store/preference_store.h"
#include "game/core/run/game_manager.h"
#include "game/core/hazards/path_follower.h"
#include "game/core/run/player.h"
#include "game/core/profile/player_data.h"
#include "game/core/run/player_manager.h"
#include "tests/support/frame_driver.h"

using namespace hl;

namespace {

// A straight road of 100 units and a bare car: enough to drive the speed control and the
// finish test without art.
class RunTest : public ::testing::Test {
 protected:
  // The store, the profile and the scripted pointer are shared by the whole process, so they are
  // reset first; the finish test relies on an empty save reading as level 1.
  void SetUp() override {
    PreferenceStore::Close();
    PreferenceStore::DeleteAll();
    PlayerData::ResetForTests();
    Input::SetScriptedPointer(false, {0, 0});
    GameObject* road = GameObject::Create("Road");
    GameObject* pathObj = GameObject::Create("Path", &road->transform());
    path = pathObj->AddComponent<RoadPath>();
    path->SetAnchors({{0, 0, 0}, {0, 0, 50}, {0, 0, 100}});
    carTemplate = GameObject::CreateTemplate("Car");
    carTemplate->AddComponent<Player>();
    carTemplate->AddComponent<PathFollower>()->endOfPath = EndOfPathInstruction::Stop;
    GameObject* managers = GameObject::Create("Managers");
    gm = managers->AddComponent<GameManager>();
    gm->SetEnabled(false);  // no level builder here: the test drives the car itself
    pm = managers->AddComponent<PlayerManager>();
    pm->playerTemplate = carTemplate.get();
  }
  void TearDown() override {
    Input::SetScriptedPointer(false, {0, 0});
    PlayerData::ResetForTests();
  }
  // Starts a run without the level builder: fresh car on the road, control on.
  Player* StartRun(bool bonus = false) {
    gm->isBonusLevel = bonus;
    // The car exists only after OnLevelBegin, so this must come before anything that uses
    // curPlayer.
    pm->OnLevelBegin(path);
    gm->hasStart = true;
    pm->OnGameStart();
    return pm->curPlayer.get();
  }
  // The pointer state is set once and stays for all the frames. BeginFrame runs ahead of each
  // update, and this-> is needed because the parameter hides the driver of the same name.
  void Hold(bool held, int frames) {
    Input::SetScriptedPointer(held, {10, 10});
    for (int i = 0; i < frames; ++i) {
      Input::BeginFrame();
      this->frames.Frame();
    }
  }

  test::FrameDriver frames;
  RoadPath* path = nullptr;
  std::unique_ptr<GameObject> carTemplate;
  GameManager* gm = nullptr;
  PlayerManager* pm = nullptr;
};

TEST_F(RunTest, HoldingReachesNinetyPercentIn22FramesAndReleasingLosesNinetyPercentIn5) {
  for (bool bonus : {false, true}) {
    Player* car = StartRun(bonus);
    const float max = bonus ? 12.0f : 10.0f;
    // The bounds fit a speed that closes a tenth of its gap to the maximum each frame: 1 - 0.9^21
    // is 0.891, 1 - 0.9^22 is 0.902.
    Hold(true, 21);
    EXPECT_LT(car->Speed(), 0.9f * max);
    Hold(true, 1);
    EXPECT_GE(car->Speed(), 0.9f * max);
    Hold(true, 200);
    EXPECT_LE(car->Speed(), max);
    // Braking is measured from the speed really reached, which may lie just under the maximum.
    const float top = car->Speed();
    Hold(false, 4);
    EXPECT_GT(car->Speed(), 0.1f * top);
    Hold(false, 1);
    EXPECT_LE(car->Speed(), 0.1f * top);
    // Released, the car comes to rest within half a second and never rolls back.
    Hold(false, 25);
    EXPECT_LT(car->Speed(), 0.01f * top);
    EXPECT_GE(car->Speed(), 0.0f);
    const float restingAt = car->GetPathFollower()->distanceTravelled;
    Hold(false, 60);
    EXPECT_NEAR(car->GetPathFollower()->distanceTravelled, restingAt, 0.01f) << "the car stands still";
    gm->hasStart = false;
  }
}

TEST_F(RunTest, TouchesChangeNothingBeforeTheStartOrAfterTheFinishLine) {
  pm->OnLevelBegin(path);
  Hold(true, 30);
  EXPECT_EQ(pm->curPlayer->Speed(), 0.0f);
  gm->hasStart = true;
  pm->OnGameStart();
  Hold(true, 10);
  pm->OnReachFinal();
  Hold(true, 10);
  // After the finish the car rolls at a fixed 3, whatever the pointer does.
  EXPECT_EQ(pm->curPlayer->Speed(), 3.0f);
}

TEST_F(RunTest, TheLevelFinishesOncePastFivePercentBeyondTheEnd) {
  Player* car = StartRun();
  PathFollower* f = car->GetPathFollower();
  f->endOfPath = EndOfPathInstruction::Loop;  // keep counting distance past the end
  // Stops the car's speed from moving the follower, so the distances set below are the ones
  // tested.
  f->SetBySpeed = false;
  Hold(false, 1);
  f->distanceTravelled = 105.0f;  // progress 1.05: not yet
  Hold(false, 1);
  EXPECT_TRUE(gm->hasStart);
  EXPECT_EQ(PlayerData::GetInstance()->CurLevel(), 1);
  // Progress 1.052 is past the limit; exactly 1.05 was not.
  f->distanceTravelled = 105.2f;
  Hold(false, 1);
  EXPECT_FALSE(gm->hasStart);
  EXPECT_EQ(PlayerData::GetInstance()->CurLevel(), 2);
  Hold(false, 5);
  EXPECT_EQ(PlayerData::GetInstance()->CurLevel(), 2) << "the finish fires once";
}

TEST_F(RunTest, TheCarReportsItsProgressFromZero) {
  Player* car = StartRun();
  Hold(false, 1);
  EXPECT_FLOAT_EQ(PlayerData::GetInstance()->LevelProgress(), 0.0f);
  // The frame moves the car at this speed before the released pointer slows it, so some progress
  // must show.
  car->SetSpeed(10);
  Hold(false, 1);  // brakes, but moved first
  EXPECT_GT(PlayerData::GetInstance()->LevelProgress(), 0.0f);
}

}  // namespace
