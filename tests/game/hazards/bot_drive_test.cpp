// Debug driver: the radar drives each road as a common level, tapping through the screens as
// the app's bot does.
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/base/report.h"
#include "game/core/hazard_radar.h"
#include "game/core/path_follower.h"
#include "game/core/player.h"
#include "game/core/player_manager.h"
#include "game/screens/ui_manager.h"
#include "tests/game/hazards/level_scene.h"

using namespace hl;

namespace {
// Plays by pointer alone: it taps while one of the listed panels is up and otherwise holds exactly
// when the radar allows. It has to be called once per frame, before the updates, because its
// cooldown counts calls.
struct Bot {
  bool held = false;
  int cooldown = 0;
  // A press sets the cooldown to 20, and the following calls fall through to the driving code,
  // which lets go while no run is on; the next press comes 20 calls later. If the pointer is still
  // down from driving when a panel appears, the first flip only releases it, sets no cooldown, and
  // the call after that presses.
  void Drive() {
    if (cooldown > 0) --cooldown;
    bool tap = false;
    for (const char* panel : {"StartPanel", "NextLevelPanel", "RevivePanel"})
      if (GameObject* p = UIManager::Instance->GetPanel(panel); p && p->activeInHierarchy()) tap = true;
    if (tap && cooldown == 0) {
      held = !held;
      if (held) cooldown = 20;
      Input::SetScriptedPointer(held, {10, 10});
      return;
    }
    GameManager* gm = GameManager::Instance;
    // The order matters: the radar is asked only while a run is on and the finish line has not
    // been reached.
    held = gm->hasStart && !gm->hasReachFinal && HazardRadar::SafeToDrive();
    Input::SetScriptedPointer(held, {10, 10});
  }
};
}  // namespace

// Plays each road first as a common and then as a bonus level, and prints one result line for
// each. Failed runs are counted and the bot taps on to retry, so a road ends only with a finish or
// after 14,400 frames, which is 240 seconds at 60 frames a second.
TEST(BotDrive, EveryRoad) {
  test::LevelScene scene;
  Bot bot;
  bool driving = true;
  scene.beforeUpdates = [&] {
    if (driving) bot.Drive();
  };
  const int roads = static_cast<int>(scene.lm().roadsTemplates.size());
  // ROAD=3 in the environment plays only the road with index 3; without it all are played.
  // START_WAIT adds a delay in seconds before the bot may act, which shifts the start against the
  // hazards' timing.
  const char* only = std::getenv("ROAD");
  for (int road = 0; road < roads; ++road) {
    if (only && std::atoi(only) != road) continue;
    for (bool bonus : {false, true}) {
      PlayerData::GetInstance()->SetCurLevel(road + 1);
      for (const char* panel : {"NextLevelPanel", "RevivePanel", "MainPanel"}) UIManager::Instance->ShowPanel(panel, false);
      // The bot is off while the road is built and the start delay passes, or it would tap the
      // start panel too early.
      driving = false;
      scene.BeginRoad(road, bonus);
      if (const char* w = std::getenv("START_WAIT")) scene.Seconds(std::atof(w));
      driving = true;
      // Forced for the whole run, so that a level rebuilt after a failure is the same road again;
      // -1 afterwards lifts it.
      scene.lm().forcedRoadIndex = road;
      // These counters are static and keep growing from road to road, so only the difference from
      // their values here counts.
      const int finished = GameManager::finishedLevels, fails = GameManager::failedRuns;
      int frames = 0;
      float lastFailD = -1;
      int waitStart = -1;
      float waitD = 0;
      while (frames < 60 * 240 && GameManager::finishedLevels == finished) {
        // A run that was on before the frame and off after it has ended; if the finished count did
        // not rise, it was a failure.
        bool wasRunning = scene.gm().hasStart;
        scene.Frame();
        ++frames;
        if (std::getenv("TRACE")) {
          // Report every stop longer than 2.5 s, with where it was.
          float d = scene.gm().playerManager->curPlayer->GetPathFollower()->distanceTravelled;
          float v = scene.gm().playerManager->curPlayer->GetPathFollower()->speed;
          // Below 0.3 the car counts as standing. The stop is reported when it moves again:
          // standing from frame 600 to 780 is 180 frames, over the limit of 150, and prints 3.0 s
          // at t=10.0.
          if (v < 0.3f) {
            if (waitStart < 0) waitStart = frames, waitD = d;
          } else {
            if (waitStart >= 0 && frames - waitStart > 150)
              std::printf("    waited %.1f s at d=%.1f (t=%.1f)\n", (frames - waitStart) / 60.0, waitD, waitStart / 60.0);
            waitStart = -1;
          }
        }
        if (wasRunning && !scene.gm().hasStart && GameManager::finishedLevels == finished) {
          lastFailD = scene.gm().playerManager->curPlayer->GetPathFollower()->distanceTravelled;
          std::printf("  road %d fail at d=%.1f t=%.1f\n", road, lastFailD, frames / 60.0);
        }
      }
      scene.lm().forcedRoadIndex = -1;
      std::printf("road %2d %s: %s after %.1f s, %d fails\n", road, bonus ? "bonus " : "common",
                  GameManager::finishedLevels > finished ? "finished" : "NOT FINISHED", frames / 60.0,
                  GameManager::failedRuns - fails);
      std::fflush(stdout);
      // Let the level-complete screen come up before the next build.
      driving = false;
      scene.Seconds(3);
    }
  }
}

// Prints how the first obstacle named Block moves on road 12: time, rise above its starting height
// and vertical scale. The run is never started, and every fourth of 400 frames gives 100 lines.
TEST(BotDrive, SpringTimeline) {
  test::LevelScene scene;
  scene.BeginRoad(12, false);
  GameObject* spring = nullptr;
  for (GameObject* o : GameObject::FindGameObjectsWithTag("Obstacle"))
    if (o->name() == "Block") { spring = o; break; }
  ASSERT_TRUE(spring);
  float base = spring->transform().position().y;
  for (int i = 0; i < 400; ++i) {
    scene.Frame();
    if (i % 4 == 0) std::printf("%.2f %.2f %.2f\n", Time::time(), spring->transform().position().y - base, spring->transform().lossyScale().y);
  }
}

// Plays road 0 as a common and then as a bonus level in one scene, calling LevelBegin directly, so
// the bonus level is built on what the common one left behind. Progress is printed every 120
// frames.
TEST(BotDrive, BonusAfterCommon) {
  test::LevelScene scene;
  Bot bot;
  scene.beforeUpdates = [&] { bot.Drive(); };
  FILE* report = std::fopen("/tmp/dbg/bonus.jsonl", "w");
  Report::SetOutput(report);
  for (bool bonus : {false, true}) {
    PlayerData::GetInstance()->SetCurLevel(1);
    for (const char* panel : {"NextLevelPanel", "RevivePanel", "MainPanel"}) UIManager::Instance->ShowPanel(panel, false);
    scene.gm().isBonusLevel = bonus;
    scene.gm().hasStart = false;
    scene.lm().forcedRoadIndex = 0;
    scene.gm().LevelBegin();
    const int finished = GameManager::finishedLevels;
    int frames = 0;
    while (frames < 60 * 60 && GameManager::finishedLevels == finished) {
      scene.Frame();
      ++frames;
      if (frames % 120 == 0)
        std::printf("bonus=%d t=%.0f d=%.1f v=%.1f start=%d final=%d\n", bonus, frames / 60.0,
                    scene.gm().playerManager->curPlayer->GetPathFollower()->distanceTravelled,
                    scene.gm().playerManager->curPlayer->GetPathFollower()->speed, scene.gm().hasStart,
                    scene.gm().hasReachFinal);
    }
    scene.lm().forcedRoadIndex = -1;
  }
  // The report is detached before the file is closed, so nothing can write to a closed handle.
  Report::SetOutput(nullptr);
  std::fclose(report);
}

// Measures how far a player gets by holding all the way without looking. Each road is tried ten
// times, with start delays from 0 to 5.49 seconds in steps of 0.61, so the car meets the hazards
// at different points of their cycles.
TEST(BotDrive, BlindHolding) {
  test::LevelScene scene;
  const int roads = static_cast<int>(scene.lm().roadsTemplates.size());
  for (int road = 0; road < roads; ++road) {
    int passes = 0, tries = 0;
    std::string where;
    for (float wait = 0; wait < 6.0f; wait += 0.61f) {
      ++tries;
      PlayerData::GetInstance()->SetCurLevel(road + 1);
      // The start panel is hidden too, because GameStart is called directly here and no tap is
      // needed.
      for (const char* panel : {"NextLevelPanel", "RevivePanel", "MainPanel", "StartPanel"}) UIManager::Instance->ShowPanel(panel, false);
      scene.beforeUpdates = nullptr;
      scene.BeginRoad(road, false);
      scene.Seconds(wait);
      scene.gm().GameStart();
      scene.beforeUpdates = [] { Input::SetScriptedPointer(true, {10, 10}); };
      // One attempt ends at the first finish or the first failure, whichever counter moves.
      const int finished = GameManager::finishedLevels, fails = GameManager::failedRuns;
      while (GameManager::finishedLevels == finished && GameManager::failedRuns == fails) scene.Frame();
      if (GameManager::finishedLevels > finished) ++passes;
      else where += std::to_string(static_cast<int>(scene.gm().playerManager->curPlayer->GetPathFollower()->distanceTravelled)) + " ";
      scene.beforeUpdates = nullptr;
      scene.Seconds(3);
    }
    std::printf("road %2d: blind holding passes %d of %d (fails at %s)\n", road, passes, tries, where.c_str());
    std::fflush(stdout);
  }
}
