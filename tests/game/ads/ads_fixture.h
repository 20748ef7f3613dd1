#pragma once
// Shared set-up of the ad tests: fresh clients, the built-in test ids, frames that tick the
// clients after the updates, and the run report captured in memory.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/report.h"
#include "game/ads/mediation/game_ad.h"
#include "game/config/mopub_ad_unit.h"
#include "game/analytics/game_net.h"
#include "sdk/admob/test_network.h"
#include "sdk/log/analytics_log.h"
#include "sdk/facebook/app_events.h"
#include "sdk/runtime/sdk_runtime.h"
#include "tests/support/frame_driver.h"
#include "tests/support/report_capture.h"

namespace hl::test {

// The core's hooks, driven by the test; records what the core asked of it.
class FakeElement : public AdElement {
 public:
  int reqs = 0;
  std::vector<bool> shows;  // isVisible at each OnShow

  void ReportLoaded() { OnLoaded(); }
  void ReportClose() { OnClose(); }
  void ReportReward() { OnRewardSucess(); }
  void ReportImpression() { OnEventImpression(); }

 protected:
  void OnReq() override { ++reqs; }
  void OnShow() override { shows.push_back(isVisible); }
};

class FakeFactory : public AdFactory {
 public:
  bool initAtOnce = true;
  void Init() override {
    if (initAtOnce) EmitInitDone();
  }
  void FinishInit() { EmitInitDone(); }
  std::unique_ptr<AdElement> Create(AdType type) override {
    if (type == AdType::Unknown) return nullptr;
    return std::make_unique<FakeElement>();
  }
};

class AdsTest : public ::testing::Test {
 protected:
  AdsTest() {
    sdk::ResetClients();
    MoPubAdUnit::Use(AdUnitConfig::Defaults());
    GameAd::SetFactoryMaker({});
    frames.loop.AddPlatformTick([](double seconds) { sdk::TickClients(seconds); });  // as the app does
    report_.emplace();
  }
  ~AdsTest() override {
    SceneManager::Reset();
    GameAd::SetFactoryMaker({});
    MoPubAdUnit::Reload();
    sdk::ResetClients();
    report_.reset();
  }

  // Network settings from the command-line form, plus what the app adds.
  void UseNetwork(std::string_view text, bool autoClose = true) {
    std::string error;
    auto settings = sdk::admob::ParseTestNetworkSettings(text, error);
    ASSERT_TRUE(settings) << error;
    settings->seed = 11;
    settings->autoCloseFullScreen = autoClose;
    sdk::admob::SetTestNetworkSettings(*settings);
  }

  // Makes the core's factories fakes; the last one made is `factory`.
  void UseFakeFactory(bool initAtOnce = true) {
    GameAd::SetFactoryMaker([this, initAtOnce] {
      auto f = std::make_unique<FakeFactory>();
      f->initAtOnce = initAtOnce;
      factory = f.get();
      return f;
    });
  }

  GameAd* MakeCore() {
    GameObject* o = GameObject::Create("GameAd");
    return o->AddComponent<GameAd>();
  }

  // Lets the Facebook client finish its initialisation so analytics events get through.
  void InitFacebook() {
    sdk::facebook::FB::Init();
    frames.Frames(sdk::facebook::FB::GetClientSettings().initFrames);
  }

  std::vector<nlohmann::json> ReportLines(std::string_view event) { return report_->Lines(event); }

  // The states the report gave one unit, in order.
  std::vector<std::string> ReportedStates(const std::string& unit) {
    std::vector<std::string> out;
    for (auto& line : ReportLines("ad"))
      if (line["unit"] == unit) out.push_back(line["state"]);
    return out;
  }

  // Names of the app events Facebook received (with their "from" when they have one).
  std::vector<std::string> LoggedEvents() {
    std::vector<std::string> out;
    for (auto& line : sdk::AnalyticsLog::MemoryLines()) {
      if (line["call"] != "LogAppEvent") continue;
      std::string text = line["name"];
      if (line["params"].is_object() && line["params"].contains("from"))
        text += "/" + line["params"]["from"].get<std::string>();
      out.push_back(text);
    }
    return out;
  }

  static const std::string& Banner() { return MoPubAdUnit::BannerAdUnits()[0]; }
  static const std::string& Interstitial() { return MoPubAdUnit::InterstitialAdUnits()[0]; }
  static const std::string& Rewarded() { return MoPubAdUnit::RewardedVideoAdUnits()[0]; }

  FrameDriver frames;
  FakeFactory* factory = nullptr;

 private:
  std::optional<ReportCapture> report_;
};

}  // namespace hl::test
