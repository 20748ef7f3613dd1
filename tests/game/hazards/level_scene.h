#pragma once
// The real game scene (assets/scenes/Game.json) built headless for hazard and level tests and
// the level benchmarks, set up and driven as the game does it: the game's loaders, components
// and scene, and the game's FrameLoop with its phases. No rendering.
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/android_stand_ins.h"
#include "engine/app/engine_setup.h"
#include "engine/app/frame_loop.h"
#include "engine/base/clock.h"
#include "engine/base/random.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/app_lifecycle.h"
#include "engine/resources/resources.h"
#include "engine/routines/routine.h"
#include "engine/scene/scene.h"
#include "engine/platform/device_clock.h"
#include "engine/platform/round_trip_time.h"
#include "engine/store/preference_store.h"
#include "engine/tween/tween_manager.h"
#include "game/core/profile/decoration_data_manager.h"
#include "game/core/profile/skin_data_manager.h"
#include "game/core/run/game_manager.h"
#include "game/core/level/level_manager.h"
#include "game/core/profile/player_data.h"
#include "game/scenes/game_scene_setup.h"

namespace hl::test {

constexpr float FrameTime = FrameLoop::kStep;

// The game's loop with the game's phases; `StepInput()` runs at the start of each step.
inline std::function<void()>& StepInput() {
  static std::function<void()> input;
  return input;
}
inline FrameLoop& GameLoop() {
  static FrameLoop* loop = [] {
    auto* l = new FrameLoop;
    AddGamePhases(*l);
    l->Add(FramePhase::StepInput, [] {
      if (StepInput()) StepInput()();
    });
    return l;
  }();
  return *loop;
}

// One frame (one logic step) of the game's loop, with `input` as its scripted input.
inline void RunFrame(const std::function<void()>& input = {}) {
  StepInput() = input;
  GameLoop().RunFrame(FrameTime, FrameTime);
  StepInput() = nullptr;
}
inline void RunSeconds(float s) {
  for (int i = 0, n = static_cast<int>(s / FrameTime + 0.5f); i < n; ++i) RunFrame();
}
// Runs frames until the game clock reaches `t` seconds.
inline void RunUntil(float t) {
  while (Time::time() + FrameTime * 0.5f < t) RunFrame();
}

// Clears every scene, tween, routine and contact; on construction and destruction.
struct CleanScene {
  CleanScene() { Clear(); }
  ~CleanScene() { Clear(); }
  static void Clear() {
    TweenManager::Instance().Reset();
    RoutineScheduler::Main().Clear();
    SceneManager::Reset();
    PhysicsWorld::Reset();
    Time::Reset();
    Input::Reset();
    AppLifecycle::Reset();
  }
};

class LevelScene {
 public:
  static constexpr float Dt = FrameTime;

  // Asset folders, loaders and component types, once per process.
  static void InitOnce() {
    static bool done = false;
    if (done) return;
    done = true;
    std::vector<std::string> roots;
#ifdef HL_ASSETS_DIR
    roots.emplace_back(HL_ASSETS_DIR);
    roots.emplace_back(HL_BAKED_DIR);
#else
    if (const char* a = std::getenv("HL_ASSETS_DIR")) roots.emplace_back(a);
    if (const char* b = std::getenv("HL_BAKED_DIR")) roots.emplace_back(b);
#endif
    Resources::SetRoots(roots);
    InstallResourceLoaders();
    RegisterAndroidStandIns();  // the vibrator service, as the engine's set-up gives it
    RegisterGameScenes();
  }

  // A fresh game scene; the first frame runs GameManager's start (banner, first level).
  // `prepareStore` runs on the emptied store before anything reads it (a save from earlier runs).
  explicit LevelScene(bool runFirstFrame = true, const std::function<void()>& prepareStore = {}) {
    InitOnce();
    Reset();
    PreferenceStore::Close();
    PreferenceStore::DeleteAll();
    PlayerData::ResetForTests();
    SkinDataManager::ResetForTests();
    DecorationDataManager::ResetForTests();
    if (prepareStore) prepareStore();
    // Today's login reward already claimed: the calendar window would cover the screens.
    if (!PreferenceStore::HasKey("LastRewardTime")) {
      PreferenceStore::SetInt("LastReward", 1);
      PreferenceStore::SetString("LastRewardTime", FormatRoundTrip(std::chrono::floor<Ticks>(DeviceClock::Now())));
    }
    Random::InitState(1);
    RegisterGameScenes();
    SceneManager::LoadScene(GameSceneName);
    SceneManager::EndOfFrame();
    if (runFirstFrame) Frame();
  }
  ~LevelScene() {
    Reset();
    PlayerData::ResetForTests();
  }
  LevelScene(const LevelScene&) = delete;
  LevelScene& operator=(const LevelScene&) = delete;

  static void Reset() { CleanScene::Clear(); }

  // One frame of game logic, in the app loop's order.
  void Frame() { RunFrame(beforeUpdates); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  void Seconds(float s) { Frames(static_cast<int>(s / Dt + 0.5f)); }

  GameManager& gm() const { return *GameManager::Instance; }
  LevelManager& lm() const { return *GameManager::Instance->levelManager; }

  // Builds road `index` (0-based) as a common or bonus level through the flow controller.
  void BeginRoad(int index, bool bonus) {
    gm().isBonusLevel = bonus;
    gm().hasStart = false;
    lm().forcedRoadIndex = index;
    gm().LevelBegin();
    lm().forcedRoadIndex = -1;
  }

  // Runs in the input phase of every frame (scripted pointer, bot).
  std::function<void()> beforeUpdates;
};

}  // namespace hl::test
