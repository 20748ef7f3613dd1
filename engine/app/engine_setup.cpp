#include "engine/app/engine_setup.h"

#include <nlohmann/json.hpp>

#include "engine/app/frame_loop.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/android_stand_ins.h"
#include "engine/platform/app_lifecycle.h"
#include "engine/render/materials/material.h"
#include "engine/render/materials/material_data.h"
#include "engine/render/materials/texture.h"
#include "engine/resources/resources.h"
#include "engine/tween/tween_manager.h"

namespace hl {

void AddEnginePhases(FrameLoop& loop) {
  loop.Add(FramePhase::Contacts, [] { PhysicsWorld::Step(); });
  loop.Add(FramePhase::Tweens, [] { TweenManager::Instance().Update(Time::deltaTime(), Time::unscaledDeltaTime()); });
  // Sounds hold the moment the app pauses, not at the next frame.
  static const bool soundFollowsPause = [] {
    AppLifecycle::pause.Add([](bool paused) { AudioSystem::SetPaused(paused); });
    RegisterAndroidStandIns();
    return true;
  }();
  (void)soundFollowsPause;
}

void InstallResourceLoaders() {
  Resources::InstallLoader<Texture>({".png"}, [](const AssetData& file, std::string& error) {
    return Texture::FromPng(file, error);
  });
  Resources::InstallLoader<const AudioClip>({".wav"}, [](const AssetData& file, std::string& error) {
    return std::shared_ptr<const AudioClip>(AudioClip::FromWav(file, error));
  });
  // Material files are the same descriptions the data files write inline; one file, one shared material.
  Resources::InstallLoader<Material>({".json"}, [](const AssetData& file, std::string& error) -> MaterialPtr {
    auto data = nlohmann::json::parse(file.bytes.begin(), file.bytes.end(), nullptr, false);
    if (data.is_discarded()) {
      error = file.where + ": expected a material description in JSON";
      return nullptr;
    }
    std::vector<MaterialProblem> problems;
    MaterialPtr m = MaterialFromJson(data, problems);
    for (const MaterialProblem& p : problems) Log::Error(file.where + ": " + p.field + ": expected " + p.expected);
    if (!m) error = file.where + ": not a usable material";
    if (m) m->name = AssetFiles::Stem(file.name);
    return m;
  });
  // Loading a PNG reads its bytes and size and touches nothing shared, so background scene loads
  // may do it (the pixels are decoded on first use, on the main thread).
  Resources::MarkThreadSafe<Texture>();
  SetTextureLoader([](const std::string& path) { return Resources::Load<Texture>(path); });
  SetMaterialLoader([](const std::string& path) { return Resources::Load<Material>(path); });
}

}  // namespace hl
