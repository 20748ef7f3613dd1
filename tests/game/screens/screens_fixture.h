#pragma once
// The real game scene with its screens, headless, and an ad core on fake ad units the test
// loads and rewards by hand. Taps go through the UI's pointer routing as a finger's do.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/base/report.h"
#include "engine/input/input.h"
#include "engine/render/overlay/overlay.h"
#include "engine/render/system/render_system.h"
#include "engine/render/queue/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"
#include "game/ads/mediation/game_ad.h"
#include "game/config/mopub_ad_unit.h"
#include "game/core/sound/audio_manager.h"
#include "game/screens/run/start_panel.h"
#include "game/core/ui/ui_manager.h"
#include "sdk/facebook/app_events.h"
#include "sdk/runtime/sdk_runtime.h"
#include "tests/game/ads/ads_fixture.h"
#include "tests/game/hazards/level_scene.h"
#include "tests/support/report_capture.h"

namespace hl::test {

class ScreensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RenderSystem::UseNullBackend();
    UiSystem::Reset();
    Screen::SetSize(1080, 2248);
    sdk::ResetClients();
    MoPubAdUnit::Use(AdUnitConfig::Defaults());
    GameAd::SetFactoryMaker([this] {
      auto f = std::make_unique<FakeFactory>();
      factory = f.get();
      return f;
    });
    report_.emplace();
    AudioManager::isSonance = true;
    scene = std::make_unique<LevelScene>(false);
    ad = GameObject::Create("GameAd")->AddComponent<GameAd>();
    scene->beforeUpdates = [this] {
      Input::SetScriptedPointer(held, at);
      UiSystem::ProcessPointer();
    };
    scene->Frame();
  }
  void TearDown() override {
    scene.reset();
    GameAd::SetFactoryMaker({});
    MoPubAdUnit::Reload();
    sdk::ResetClients();
    UiSystem::Reset();
    Screen::SetSize(540, 1124);
    report_.reset();
    AudioManager::isSonance = true;
    Log::SetSink({});
  }

  UIManager& ui() { return *UIManager::Instance; }
  GameManager& gm() { return *GameManager::Instance; }
  template <class T>
  T& Panel(const char* name) {
    return *ui().GetPanel(name)->GetComponent<T>();
  }
  bool Shown(const char* name) { return ui().IsShown(name); }
  static bool Shown(const Ref<Button>& b) { return b && b->gameObject().activeInHierarchy(); }

  FakeElement& Unit(const std::vector<std::string>& units) {
    return *static_cast<FakeElement*>(ad->GetAdElement(units.at(0)));
  }
  FakeElement& Rewarded() { return Unit(MoPubAdUnit::RewardedVideoAdUnits()); }
  FakeElement& Interstitial() { return Unit(MoPubAdUnit::InterstitialAdUnits()); }
  // A rewarded ad is loaded and waiting (AdReady).
  void LoadRewarded() {
    ad->ReqAllAd();
    Rewarded().ReportLoaded();
  }

  // Lets the app-events client finish starting, so ad requests reach the analytics report.
  void StartAnalytics() {
    sdk::facebook::FB::Init();
    scene->Frames(sdk::facebook::FB::GetClientSettings().initFrames + 1);
  }

  // A finger's tap on the middle of an object as the UI last laid it out: press, then release.
  void Tap(const GameObject& target) {
    UiSystem::Layout();
    Rect r;
    ASSERT_TRUE(UiSystem::ScreenRectOf(target, r)) << target.name() << " was not laid out";
    at = {r.x + r.width / 2, r.y + r.height / 2};
    held = true;
    scene->Frame();
    held = false;
    scene->Frame();
  }
  void Tap(const Ref<Button>& b) { Tap(b->gameObject()); }

  std::vector<nlohmann::json> ReportLines(std::string_view event) { return report_->Lines(event); }
  int Count(std::string_view event, const char* key, std::string_view value) {
    int n = 0;
    for (auto& l : ReportLines(event))
      if (l[key] == value) ++n;
    return n;
  }

  std::unique_ptr<LevelScene> scene;
  GameAd* ad = nullptr;
  FakeFactory* factory = nullptr;
  bool held = false;
  Vector2 at{540, 1124};

 private:
  std::optional<ReportCapture> report_;
};

}  // namespace hl::test
