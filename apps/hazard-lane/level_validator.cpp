#include "apps/hazard-lane/level_validator.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "apps/hazard-lane/session.h"
#include "engine/base/clock.h"
#include "engine/path/road_path.h"
#include "game/core/run/game_manager.h"
#include "game/core/level/level_manager.h"
#include "game/core/profile/player_data.h"
#include "game/core/ui/panel_names.h"
#include "game/screens/rewards/reward_screens_flow.h"
#include "game/core/ui/ui_manager.h"

namespace hl {
namespace fs = std::filesystem;

namespace {

constexpr float RoadTimeLimit = 240.0f;  // game seconds for one road, retries included

struct RoadResult {
  bool finished = false;
  float seconds = 0;
  int attempts = 0;
};

void HideScreens() {
  if (!UIManager::Instance) return;
  for (const char* panel : {PanelName::NextLevelPanel, PanelName::RevivePanel, PanelName::MainPanel,
                            PanelName::OpenBoxPanel, PanelName::BonusChestPanel})
    UIManager::Instance->ShowPanel(panel, false);
  // Roads only: the reward screens stay out of the timing (their taps follow the frame rate).
  if (GameObject* calendar = UIManager::Instance->GetPanel(PanelName::DailyRewardPanel))
    if (GameObject* window = calendar->FindChild("panel")) window->SetActive(false);
  if (GameObject* extras = UIManager::Instance->GetPanel(PanelName::StartRewards))
    if (auto* flow = extras->GetComponent<RewardScreensFlow>()) {
      flow->SetEnabled(false);
      if (flow->startExtras) flow->startExtras->SetActive(false);
    }
}

RoadResult PlayRoad(Session& session, int road, bool bonus) {
  GameManager* gm = GameManager::Instance;
  LevelManager* lm = gm->levelManager.get();
  PlayerData::GetInstance()->SetCurLevel(road + 1);
  gm->isBonusLevel = bonus;
  gm->hasStart = false;
  lm->forcedRoadIndex = road;
  HideScreens();
  gm->LevelBegin();
  const int finishedBefore = GameManager::finishedLevels;
  const int failsBefore = GameManager::failedRuns;
  const double start = Time::timeAsDouble();
  RoadResult result;
  auto finished = [&] { return GameManager::finishedLevels > finishedBefore; };
  while (Time::timeAsDouble() - start < RoadTimeLimit) {
    session.Frame(finished);
    if (finished()) {
      result.finished = true;
      break;
    }
  }
  result.seconds = static_cast<float>(Time::timeAsDouble() - start);
  // Let the finished level's screen come up before the next road, so its timed routine cannot
  // land in the middle of the next run.
  const double settle = Time::timeAsDouble();
  auto nextShown = [] {
    GameObject* next = UIManager::Instance ? UIManager::Instance->GetPanel(PanelName::NextLevelPanel) : nullptr;
    return next && next->activeSelf();
  };
  while (result.finished && Time::timeAsDouble() - settle < 3.0) {
    session.Frame(nextShown);
    if (nextShown()) break;
  }
  lm->forcedRoadIndex = -1;
  result.attempts = 1 + (GameManager::failedRuns - failsBefore);
  return result;
}

}  // namespace

int ValidateLevels(Options options, const char* argv0) {
  options.headless = true;
  options.autoplay = true;
  options.reportJsonl = std::getenv("HL_VALIDATE_REPORT") != nullptr;  // debugging the bot
  options.screenshots.clear();
  // The bot's progress is not the player's: always a scratch folder, even with --data-dir.
  const fs::path scratch = fs::temp_directory_path() / ("hazard-lane-validate-" + std::to_string(getpid()));
  options.dataDir = scratch.string();
  // The launch splash has nothing to show: the game scene comes as soon as it has loaded.
  if (options.ads.empty()) options.ads = "fill=0";
  if (!options.seedGiven) {
    options.seed = 1;
    options.seedGiven = true;
  }
  int failures = 0;
  {
    Session session(options);
    if (!session.Start(argv0)) return 1;
    // Through the launch splash into the game scene (no ad to watch: see the network above).
    for (int frame = 0; frame < 60 * 60 && !GameManager::Instance; ++frame) session.Frame();
    GameManager* gm = GameManager::Instance;
    if (!gm || !gm->levelManager) {
      std::fprintf(stderr, "hazard-lane: the game scene has no level builder\n");
      return 1;
    }
    const int roads = static_cast<int>(gm->levelManager->roadsTemplates.size());
    std::printf("%-5s %-8s %-7s %-18s %-9s %-18s %-9s\n", "road", "length", "groups", "common", "seconds", "bonus",
                "seconds");
    for (int road = 0; road < roads; ++road) {
      RoadResult common = PlayRoad(session, road, false);
      RoadPath* path = gm->levelManager->curRoadPath.get();
      GameObject* layout = gm->levelManager->curLevelObstacle.get();
      float length = path ? path->length() : 0;
      int groups = layout ? static_cast<int>(layout->childCount()) : 0;
      RoadResult bonus = PlayRoad(session, road, true);
      auto describe = [](const RoadResult& r) {
        return std::string(r.finished ? "finished" : "NOT FINISHED") + " (" + std::to_string(r.attempts) +
               (r.attempts == 1 ? " try)" : " tries)");
      };
      std::printf("%-5d %-8.1f %-7d %-18s %-9.1f %-18s %-9.1f\n", road, length, groups, describe(common).c_str(),
                  common.seconds, describe(bonus).c_str(), bonus.seconds);
      std::fflush(stdout);
      if (!common.finished || !bonus.finished) ++failures;
    }
    session.Stop();
    std::printf("%d of %d roads finished both ways\n", roads - failures, roads);
  }
  std::error_code ec;
  fs::remove_all(scratch, ec);
  return failures == 0 ? 0 : 1;
}

}  // namespace hl
