/*
 * Runs the course of a level by passing each stage on to the level, player and camera objects, the
 * panels and the reports. LevelBegin prepares a road and car and shows the start panel, GameStart
 * sets the run going, and it ends in LevelFinish or GameFail. Both clear hasStart at once but show
 * their panel from a coroutine after a delay. After a failure, Revive carries on with the run,
 * while Restart sets up the level again. Panels, sound and effects are skipped when their manager
 * is absent.
 */
#include "game/core/run/game_manager.h"

#include "engine/base/log.h"
#include "engine/base/report.h"
#include "game/ads/mediation/game_ad.h"
#include "game/config/mopub_ad_unit.h"
#include "game/core/sound/audio_manager.h"
#include "game/core/run/camera_ctrl.h"
#include "game/core/effects/effect_manager.h"
#include "game/core/level/level_manager.h"
#include "game/core/run/player.h"
#include "game/core/profile/player_data.h"
#include "game/core/run/player_manager.h"
#include "game/core/sound/vibrate_manager.h"
#include "game/core/ui/panel_names.h"
#include "game/core/ui/ui_manager.h"

namespace hl {

namespace {
void ShowPanel(const char* name, bool show) {
  if (UIManager::Instance) UIManager::Instance->ShowPanel(name, show);
}
}  // namespace

void GameManager::Awake() {
  Instance = this;
  BecomeCurrent();
}

// The failure is handled even when car is null or has no Player; only the note of the obstacle is
// then left out.
void GameManager::CarCrashed(GameObject* car, GameObject* obstacleItem) {
  GameFail();
  if (Player* player = car ? car->GetComponent<Player>() : nullptr) player->curObstacle = obstacleItem;
}

void GameManager::OnDestroy() {
  // Leaves Instance alone if another manager has already taken it over.
  if (Instance == this) Instance = nullptr;
  StopBeingCurrent();
}

void GameManager::Start() {
  // The banner is optional: without an ad object or a banner unit the level still begins.
  if (GameAd::ins && !MoPubAdUnit::BannerAdUnits().empty())
    GameAd::ins->ShowAd(MoPubAdUnit::BannerAdUnits()[0], true, "unknown");
  LevelBegin();
}

// Guards the steps that use all three references without further checks. The error is logged once
// per run of the app, however often this fails.
bool GameManager::HasSceneReferences() const {
  if (levelManager && playerManager && cameraCtrl) return true;
  static bool reported = false;
  if (!reported) Log::Error("GameManager: the scene must set levelManager, playerManager and cameraCtrl");
  reported = true;
  return false;
}

Transform* GameManager::CarTransform() const {
  // None when the car template has no Player: the camera then keeps still.
  Player* car = playerManager ? playerManager->curPlayer.get() : nullptr;
  return car ? &car->transform() : nullptr;
}

// The order matters: the level manager goes first because its road is handed to the player
// manager, and the camera's target is read last so that it is the player current after that call.
void GameManager::LevelBegin() {
  if (!HasSceneReferences()) return;
  if (EffectManager::Instance) EffectManager::Instance->OnLevelBegin();
  PlayerData::GetInstance()->OnLevelBegin();
  hasReachFinal = false;
  ShowPanel(PanelName::StartPanel, true);
  ShowPanel(PanelName::MainPanel, false);
  levelManager->OnLevelBegin();
  playerManager->OnLevelBegin(levelManager->curRoadPath.get());
  cameraCtrl->ResetDir();
  cameraCtrl->SetTarget(CarTransform());
  Report::Emit("level_begin", {{"level", PlayerData::GetInstance()->CurLevel()},
                               {"bonus", isBonusLevel},
                               {"road", levelManager->currentLevelIndex}});
}

void GameManager::GameStart() {
  if (!HasSceneReferences()) return;
  hasStart = true;
  playerManager->OnGameStart();
  cameraCtrl->OnGameStart();
  ShowPanel(PanelName::MainPanel, true);
  Report::Emit("game_start");
}

// The run is not over here: hasStart stays set until LevelFinish.
void GameManager::ReachFinal() {
  if (AudioManager::Instance) AudioManager::Instance->PlayAudio("Win");
  hasReachFinal = true;
  if (playerManager) playerManager->OnReachFinal();
  if (cameraCtrl) cameraCtrl->OnReachFinal();
  VibrateManager::Vibrate30();
  Report::Emit("reach_final");
}

void GameManager::LevelFinish() {
  // Reported before the profile's OnLevelFinish, which may raise the level: finishing level 3 is
  // reported as 3, although the profile then stands at 4.
  Report::Emit("level_finish", {{"level", PlayerData::GetInstance()->CurLevel()}, {"bonus", isBonusLevel}});
  PlayerData::GetInstance()->OnLevelFinish();
  ++finishedLevels;
  hasStart = false;
  if (playerManager) playerManager->OnLevelFinish();
  if (levelManager) levelManager->OnLevelFinish();
  StartCoroutine(LevelFinishRoutine());
}

void GameManager::GameFail() {
  if (AudioManager::Instance) AudioManager::Instance->PlayAudio("PlayerDie");
  ++failedRuns;
  hasStart = false;
  // The wait of two seconds runs beside the game, so the sound, vibration and report come at once
  // and the revive panel later.
  StartCoroutine(ShowRestartRoutine());
  VibrateManager::Vibrate50();
  Report::Emit("game_fail", {{"level", PlayerData::GetInstance()->CurLevel()},
                             {"progress", PlayerData::GetInstance()->LevelProgress()}});
}

// Rebuilds in the same order as LevelBegin, but keeps the camera's direction rather than drawing a
// new one.
void GameManager::Restart() {
  if (!HasSceneReferences()) return;
  ShowPanel(PanelName::StartPanel, true);
  levelManager->OnLevelBegin();
  playerManager->OnLevelBegin(levelManager->curRoadPath.get());
  cameraCtrl->SetTarget(CarTransform());
  Report::Emit("restart", {{"level", PlayerData::GetInstance()->CurLevel()},
                           {"bonus", isBonusLevel},
                           {"road", levelManager->currentLevelIndex}});
}

void GameManager::Revive() {
  // Brings back the main panel that ShowRestartRoutine hid.
  ShowPanel(PanelName::MainPanel, true);
  hasStart = true;
  if (playerManager) playerManager->OnRevive();
  Report::Emit("revive", {{"progress", PlayerData::GetInstance()->LevelProgress()}});
}

// Asks about the first rewarded unit only. An element that is absent or in a state other than
// Loaded counts as not ready.
bool GameManager::AdReady() const {
  if (!GameAd::ins || MoPubAdUnit::RewardedVideoAdUnits().empty()) return false;
  AdElement* e = GameAd::ins->GetAdElement(MoPubAdUnit::RewardedVideoAdUnits()[0]);
  return e && e->state == AdState::Loaded;
}

Routine GameManager::LevelFinishRoutine() {
  co_await WaitForSeconds(2.5f);
  ShowPanel(PanelName::NextLevelPanel, true);
}

Routine GameManager::ShowRestartRoutine() {
  co_await WaitForSeconds(2.0f);
  // Hidden only after the wait, so the main panel stays up during the first two seconds after a
  // crash.
  ShowPanel(PanelName::MainPanel, false);
  ShowPanel(PanelName::RevivePanel, true);
}

}  // namespace hl
