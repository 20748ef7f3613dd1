// The bot's radar on parts it learns about only in play: a wall made, tagged deadly, turned on or
// moved into the layout after the level was built (it stops short of it, and the wall is as
// deadly as any hazard to a car that drives on), and a hazard kind of its own that the radar
// knows only through the rhythm it tells.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>

#include "engine/path/road_path.h"
#include "engine/physics/box_collider.h"
#include "game/core/hazards/hazard_motion.h"
#include "apps/bot/hazard_radar.h"
#include "game/core/hazards/obstacle.h"
#include "game/core/hazards/path_follower.h"
#include "game/core/run/player.h"
#include "game/core/run/player_manager.h"
#include "tests/game/hazards/level_scene.h"

using namespace hl;

namespace {

// A gate that slams across the car's lane for a while each cycle and then stands well aside:
// no reading of where it stands now warns of it in time.
class Gate : public Behaviour<Gate>, public HazardMotion {
 public:
  static constexpr float Period = 2.0f;
  float closedFrom = 0.8f, closedUntil = 1.6f;  // of each cycle
  Vector3 centre{0}, across{1, 0, 0};
  MotionRhythm RhythmOf(const GameObject&) const override { return {Period, 0}; }

 protected:
  void Update() override {
    const float phase = std::fmod(Time::time(), Period);
    const bool closed = phase >= closedFrom && phase < closedUntil;
    transform().SetPosition(centre + across * (closed ? 0.0f : 3.0f));
  }
};

// Road 0 begun and started, with helpers to add parts and drive.
struct Level {
  test::LevelScene scene;
  Level() {
    scene.BeginRoad(0, false);
    scene.Frame();
    scene.gm().GameStart();
  }
  PathFollower& car() { return *scene.gm().playerManager->curPlayer->GetPathFollower(); }
  RoadPath& road() { return *scene.lm().curRoadPath; }
  // A bar across the road `d` along it, in the current hazard layout.
  GameObject* Bar(float d, bool tagged) {
    GameObject* bar = GameObject::Create("Bar", &scene.lm().curLevelObstacle->transform());
    bar->transform().SetPosition(road().GetPointAtDistance(d, EndOfPathInstruction::Stop) + Vector3(0, 0.5f, 0));
    bar->transform().SetRotation(road().GetRotationAtDistance(d, EndOfPathInstruction::Stop));
    bar->AddComponent<BoxCollider>()->SetSize({1.2f, 1, 0.4f});
    if (tagged) bar->SetTag("Obstacle");
    return bar;
  }
  // Holds the screen when the radar says so (or always, `blind`), for `seconds`.
  void Drive(float seconds, bool blind) {
    scene.beforeUpdates = [this, blind] {
      GameManager& gm = scene.gm();
      Input::SetScriptedPointer(gm.hasStart && !gm.hasReachFinal && (blind || HazardRadar::SafeToDrive()), {10, 10});
    };
    scene.Seconds(seconds);
    scene.beforeUpdates = nullptr;
  }
};

TEST(HazardRadarTest, AWallThatBecomesDeadlyInPlayStopsTheBotAndFailsACarThatDrivesOn) {
  constexpr float At = 7;
  // Each way a deadly wall can join the layout after the radar first looked at it.
  enum class Joins { Made, Tagged, TurnedOn, MovedIn };
  const std::pair<Joins, const char*> ways[] = {
      {Joins::Made, "made in play"},
      {Joins::Tagged, "tagged in play"},
      {Joins::TurnedOn, "turned on in play"},
      {Joins::MovedIn, "moved into the layout in play"},
  };
  for (auto [joins, how] : ways)
    for (bool blind : {false, true}) {
      SCOPED_TRACE(std::string(how) + (blind ? ", held blindly" : ", the bot"));
      Level level;
      GameObject* wall = nullptr;
      if (joins != Joins::Made) wall = level.Bar(At, joins != Joins::Tagged);
      if (joins == Joins::TurnedOn) wall->SetActive(false);
      if (joins == Joins::MovedIn) wall->transform().SetParent(nullptr, true);
      level.Drive(0.3f, blind);  // the radar has looked at the level by now
      switch (joins) {
        case Joins::Made: wall = level.Bar(At, true); break;
        case Joins::Tagged: wall->SetTag("Obstacle"); break;
        case Joins::TurnedOn: wall->SetActive(true); break;
        case Joins::MovedIn: wall->transform().SetParent(&level.scene.lm().curLevelObstacle->transform(), true); break;
      }
      const int fails = GameManager::failedRuns;
      float reached = 0;
      for (int i = 0; i < 24 && GameManager::failedRuns == fails; ++i) {
        reached = level.car().distanceTravelled;
        level.Drive(0.25f, blind);
      }
      if (blind) {
        EXPECT_EQ(GameManager::failedRuns, fails + 1);
        EXPECT_LT(reached, At) << "the wall is what ended the run";
      } else {
        EXPECT_EQ(GameManager::failedRuns, fails);
        EXPECT_LT(level.car().distanceTravelled, At - 0.5f) << "the bot waits short of the wall";
      }
    }
}

TEST(HazardRadarTest, AHazardKindTheRadarKnowsOnlyByTheRhythmItTellsIsPassedUntouched) {
  constexpr float At = 8;
  // When in its cycle the gate slams shut: around the moment a car that only looks at the
  // present reaches it.
  for (float closedFrom : {0.8f, 0.84f, 0.86f, 0.88f, 0.92f}) {
    SCOPED_TRACE("closed from " + std::to_string(closedFrom) + " s of each cycle");
    Level level;
    GameObject* bar = level.Bar(At, true);
    bar->AddComponent<Obstacle>();  // deadly from the start, like the layout's own parts
    auto* gate = bar->AddComponent<Gate>();
    gate->closedFrom = closedFrom;
    gate->centre = bar->transform().position();
    gate->across = level.road().GetRotationAtDistance(At, EndOfPathInstruction::Stop) * Vec3::right;
    const int fails = GameManager::failedRuns;
    for (int i = 0; i < 40 && level.car().distanceTravelled < At + 3 && GameManager::failedRuns == fails; ++i)
      level.Drive(0.25f, false);
    EXPECT_EQ(GameManager::failedRuns, fails);
    EXPECT_GT(level.car().distanceTravelled, At + 3) << "the bot got past the gate";
  }
}

}  // namespace
