// The shipped roads: gentle to hard, their hazards on the road, every kind in use; and the
// timing promise — the bot that reads the hazards' rhythm finishes every road untouched, while
// holding the screen blindly fails almost every start.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <typeinfo>

#include "engine/path/road_path.h"
#include "engine/ui/ui_system.h"
#include "game/core/hazards/follwer_waiter.h"
#include "apps/bot/hazard_radar.h"
#include "game/core/hazards/jump_scale.h"
#include "game/core/hazards/obstacle_bobs.h"
#include "game/core/hazards/obstacle_hammer.h"
#include "game/core/hazards/obstacle_right_angle.h"
#include "game/core/hazards/path_follower.h"
#include "game/core/run/player.h"
#include "game/core/run/player_manager.h"
#include "game/core/hazards/self_rotate.h"
#include "game/core/ui/ui_manager.h"
#include "tests/game/hazards/level_scene.h"

using namespace hl;

namespace {

// Taps through the screens and, while driving, holds when the radar says so (the app's bot).
struct Driver {
  bool held = false;
  int cooldown = 0;
  bool blind = false;
  void Drive() {
    if (cooldown > 0) --cooldown;
    bool screen = false;
    for (const char* panel : {"StartPanel", "NextLevelPanel", "RevivePanel"})
      if (GameObject* p = UIManager::Instance->GetPanel(panel); p && p->activeInHierarchy()) screen = true;
    if (screen && cooldown == 0) {
      held = !held;
      if (held) cooldown = 20;
    } else if (!screen) {
      GameManager* gm = GameManager::Instance;
      held = gm->hasStart && !gm->hasReachFinal && (blind || HazardRadar::SafeToDrive());
    }
    Input::SetScriptedPointer(held, {10, 10});
    UiSystem::ProcessPointer();  // the screens' buttons hear the tap first, as in the game
  }
};

class LevelContentTest : public ::testing::Test {
 protected:
  test::LevelScene scene;
  int roadCount() { return static_cast<int>(scene.lm().roadsTemplates.size()); }

  // Plays `road` as a common level from a start `wait` seconds after it is built; true when it
  // finished before any fail (or before `limit` game seconds).
  bool Play(int road, Driver& driver, float wait, float limit, float* distance = nullptr) {
    PlayerData::GetInstance()->SetCurLevel(road + 1);
    for (const char* panel : {"NextLevelPanel", "RevivePanel", "MainPanel"}) UIManager::Instance->ShowPanel(panel, false);
    scene.beforeUpdates = nullptr;
    scene.BeginRoad(road, false);
    scene.Seconds(wait);
    scene.beforeUpdates = [&driver] { driver.Drive(); };
    const int finished = GameManager::finishedLevels, fails = GameManager::failedRuns;
    const int frames = static_cast<int>(limit / test::FrameTime);
    for (int i = 0; i < frames && GameManager::finishedLevels == finished && GameManager::failedRuns == fails; ++i)
      scene.Frame();
    if (distance) *distance = scene.gm().playerManager->curPlayer->GetPathFollower()->distanceTravelled;
    // The next build starts at once: the screen the end of this run would bring up later is
    // called off.
    scene.beforeUpdates = nullptr;
    scene.gm().StopAllCoroutines();
    return GameManager::finishedLevels > finished;
  }
};

TEST_F(LevelContentTest, RoadsGrowFromGentleToHardWithTheirHazardsOnTheRoad) {
  ASSERT_GE(roadCount(), 20);
  std::set<std::string> kinds;
  float previousLength = 0;
  size_t firstGroups = 0, lastGroups = 0;
  for (int road = 0; road < roadCount(); ++road) {
    SCOPED_TRACE("road " + std::to_string(road));
    scene.BeginRoad(road, false);
    scene.Frame();
    RoadPath& path = *scene.lm().curRoadPath;
    EXPECT_NE(path.gameObject().parent(), nullptr) << "the road path's object is not the road's root";
    EXPECT_GE(path.length(), 118.0f);
    EXPECT_LE(path.length(), 410.0f);
    EXPECT_GT(path.length(), previousLength);
    previousLength = path.length();
    GameObject& layout = *scene.lm().curLevelObstacle;
    ASSERT_GT(layout.childCount(), 2u);
    (road == 0 ? firstGroups : lastGroups) = layout.childCount();
    for (size_t i = 0; i < layout.childCount(); ++i) {
      GameObject* group = layout.child(i);
      const Vector3 at = group->transform().position();
      const float d = path.GetClosestDistanceAlongPath(at);
      EXPECT_LT(glm::length(path.GetPointAtDistance(d) - at), 0.05f) << group->name() << " stands on the road";
      EXPECT_GT(d, 15.0f) << group->name() << " leaves the start clear";
      EXPECT_LT(d, path.length() - 15.0f) << group->name() << " leaves the finish clear";
    }
    std::vector<Component*> all;
    layout.GetComponentsInChildren(all);
    for (Component* c : all) {
      if (dynamic_cast<Obstacle_Bobs*>(c)) kinds.insert("pendulums");
      if (dynamic_cast<Obstacle_Hammer*>(c)) kinds.insert("hammers");
      if (dynamic_cast<Obstacle_RightAngle*>(c)) kinds.insert("turning bars");
      if (dynamic_cast<FollwerWaiter*>(c)) kinds.insert("shuttles");
      if (dynamic_cast<SelfRotate*>(c)) kinds.insert("spinners");
      if (dynamic_cast<JumpScale*>(c)) kinds.insert("hoppers");
    }
  }
  EXPECT_EQ(kinds.size(), 6u) << "every kind of hazard is in use";
  EXPECT_GT(lastGroups, 3 * firstGroups) << "the last road is far busier than the first";
}

TEST_F(LevelContentTest, ReadingTheRhythmWinsEveryRoadAndHoldingBlindlyFailsAlmostEveryStart) {
  Driver reader;
  int blindWins = 0, blindTries = 0;
  for (int road = 0; road < roadCount(); ++road) {
    SCOPED_TRACE("road " + std::to_string(road));
    float stopped = 0;
    EXPECT_TRUE(Play(road, reader, 0.4f, 240, &stopped)) << "the bot did not finish; it stopped at " << stopped;
    Driver blind;
    blind.blind = true;
    int wins = 0;
    for (float wait : {0.0f, 0.9f, 1.7f, 2.6f, 3.4f, 4.3f}) wins += Play(road, blind, wait, 240);
    EXPECT_LE(wins, 2) << "holding blindly gets through too easily";
    blindWins += wins;
    blindTries += 6;
  }
  EXPECT_LE(blindWins * 10, blindTries) << "holding blindly wins at most one start in ten";
}

}  // namespace
