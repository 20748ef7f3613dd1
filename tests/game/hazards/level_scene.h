#pragma once
// The real game scene (assets/scenes/Game.json) built headless for hazard and level tests and
// the level benchmarks, with a frame that runs what the app's loop runs for game logic:
// starts, updates, contacts, routines, tweens, late updates, end of frame. No rendering.
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/render/material_data.h"
#include "engine/render/texture.h"
#include "engine/resources/data_loader.h"
#include "engine/resources/register_engine_components.h"
#include "engine/resources/resources.h"
#include "engine/routines/routine.h"
#include "engine/scene/scene.h"
#include "engine/store/preference_store.h"
#include "engine/tween/tween_manager.h"
#include "game/collections/decoration_data_manager.h"
#include "game/collections/skin_data_manager.h"
#include "game/core/game_manager.h"
#include "game/core/level_manager.h"
#include "game/core/player_data.h"
#include "game/scenes/register_game_components.h"

namespace hl::test {

constexpr float FrameTime = 1.0f / 60.0f;

// One frame of game logic, in the app loop's order: starts, updates, contacts, routines,
// tweens, late updates, end of frame.
inline void RunFrame(const std::function<void()>& input = {}) {
  Time::BeginFrame(FrameTime, FrameTime);
  Input::BeginFrame();
  if (input) input();
  SceneManager::RunStarts();
  SceneManager::RunUpdates();
  PhysicsWorld::Step();
  RoutineScheduler::Main().Tick();
  TweenManager::Instance().Update(Time::deltaTime(), Time::unscaledDeltaTime());
  SceneManager::RunLateUpdates();
  SceneManager::EndOfFrame();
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
    std::vector<std::filesystem::path> roots;
#ifdef HL_ASSETS_DIR
    roots.emplace_back(HL_ASSETS_DIR);
    roots.emplace_back(HL_BAKED_DIR);
#else
    if (const char* a = std::getenv("HL_ASSETS_DIR")) roots.emplace_back(a);
    if (const char* b = std::getenv("HL_BAKED_DIR")) roots.emplace_back(b);
#endif
    Resources::SetRoots(roots);
    Resources::InstallLoader<Texture>({".png"}, [](const std::filesystem::path& file, std::string& error) {
      return Texture::LoadPng(file, error);
    });
    Resources::InstallLoader<const AudioClip>({".wav"}, [](const std::filesystem::path& file, std::string& error) {
      return std::shared_ptr<const AudioClip>(AudioClip::Load(file, error));
    });
    // Material files, as the app reads them: one file, one shared material.
    Resources::InstallLoader<Material>({".json"}, [](const std::filesystem::path& file, std::string& error) -> MaterialPtr {
      std::ifstream in(file);
      auto data = nlohmann::json::parse(in, nullptr, false);
      std::vector<MaterialProblem> problems;
      MaterialPtr m = data.is_discarded() ? nullptr : MaterialFromJson(data, problems);
      if (!m) error = file.string() + ": not a usable material";
      return m;
    });
    SetTextureLoader([](const std::string& path) { return Resources::Load<Texture>(path); });
    SetMaterialLoader([](const std::string& path) { return Resources::Load<Material>(path); });
    RegisterEngineComponents();
    RegisterGameComponents();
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
    Random::InitState(1);
    SceneManager::RegisterScene("Game", 1, [](Scene& scene) {
      auto data = Resources::LoadJson("scenes/Game");
      auto file = Resources::Find("scenes/Game", {".json"});
      if (data) DataLoader::BuildScene(*data, file ? file->string() : "scenes/Game", scene);
    });
    SceneManager::LoadScene("Game");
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
