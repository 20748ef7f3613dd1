// The launch: the real launch scene (assets/scenes/Launch.json) with its persistent root and
// splashes, handing over to the game scene, driven by the game's own frame loop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/render/queue/screen.h"
#include "engine/resources/data_loader.h"
#include "engine/ui/ui_system.h"
#include "game/ads/splash/admob_native_view.h"
#include "game/ads/mediation/game_ad.h"
#include "game/config/mopub_ad_unit.h"
#include "game/ads/splash/splash_interstitial.h"
#include "game/ads/splash/ui_timeout.h"
#include "game/analytics/game_net.h"
#include "sdk/admob/ad_overlay.h"
#include "sdk/admob/mobile_ads.h"
#include "sdk/admob/test_network.h"
#include "sdk/log/analytics_log.h"
#include "sdk/runtime/sdk_runtime.h"
#include "tests/game/hazards/level_scene.h"

namespace hl::test {
namespace {

class LaunchTest : public ::testing::Test {
 protected:
  LaunchTest() {
    LevelScene::InitOnce();
    CleanScene::Clear();
    sdk::ResetClients();
    MoPubAdUnit::Use(AdUnitConfig::Defaults());
    PreferenceStore::Close();
    PreferenceStore::DeleteAll();
    PlayerData::ResetForTests();
    Random::InitState(1);
  }
  ~LaunchTest() override {
    CleanScene::Clear();
    sdk::ResetClients();
    MoPubAdUnit::Reload();
    PlayerData::ResetForTests();
  }

  void Launch(const char* network, const char* splash = "native", bool autoClose = true) {
    std::string error;
    auto settings = sdk::admob::ParseTestNetworkSettings(network, error);
    ASSERT_TRUE(settings) << error;
    settings->seed = 5;
    settings->autoCloseFullScreen = autoClose;
    sdk::admob::SetTestNetworkSettings(*settings);
    ASSERT_TRUE(StartApp({splash, false}));
  }

  static bool GameActive() { return SceneManager::ActiveScene().name() == GameSceneName; }
  // Runs frames until the game scene is active or `limit` seconds of game time passed; the time
  // it became active, or -1.
  static double RunUntilGame(double limit) {
    for (int frame = 0; !GameActive() && Time::timeAsDouble() < limit && frame < limit * 120; ++frame) RunFrame();
    return GameActive() ? Time::timeAsDouble() : -1;
  }
  // App events logged under `name` (as the Facebook client received them).
  static std::vector<nlohmann::json> Logged(const std::string& name) {
    std::vector<nlohmann::json> out;
    for (const auto& line : sdk::AnalyticsLog::MemoryLines())
      if (line["client"] == "facebook" && line["name"].is_string() && line["name"] == name) out.push_back(line);
    return out;
  }
  static int AnalyticsCount(const std::string& name) { return static_cast<int>(Logged(name).size()); }
  // A tap through the pointer route a finger takes: press on one frame, release on the next.
  static void TapOn(const GameObject& object) {
    UiSystem::Layout();
    Rect r;
    ASSERT_TRUE(UiSystem::ScreenRectOf(object, r)) << object.name();
    const Vector2 at{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    RunFrame([at] {
      Input::SetScriptedPointer(true, at);
      UiSystem::ProcessPointer();
    });
    RunFrame([at] {
      Input::SetScriptedPointer(false, at);
      UiSystem::ProcessPointer();
    });
  }
  static AdMobNativeView* NativeView() {
    GameObject* o = GameObject::Find("NativeAd");
    return o ? o->GetComponent<AdMobNativeView>() : nullptr;
  }
};

TEST_F(LaunchTest, NativeSplashFailureBeginsTheGameOnTheFrameOfTheFailure) {
  Launch("fill=0,latency=0.5");
  const double active = RunUntilGame(10);
  // The load starts at 1 s; the failure comes 0.5 s later: the game scene is there within a frame.
  EXPECT_NEAR(active, 1.5, 2 * FrameTime);
  ASSERT_NE(GameAd::ins, nullptr);
  for (auto& e : GameAd::ins->adList) EXPECT_NE(e->state, AdState::None) << "every unit is requested when the game begins";
}

TEST_F(LaunchTest, NativeSplashThatNeverAnswersIsCutOffByTheLoadCountdown) {
  Launch("fill=1,latency=7");
  EXPECT_NEAR(RunUntilGame(10), 5.0, 2 * FrameTime);
  // The answer comes at 8 s, to a view that is gone: nothing is shown, nothing breaks.
  for (int frame = 0; frame < 4 * 60; ++frame) RunFrame();
  EXPECT_TRUE(GameActive());
  EXPECT_EQ(AnalyticsCount("ad_native_splash_impression"), 0);
  EXPECT_EQ(GameObject::Find("NativeAd"), nullptr);
}

TEST_F(LaunchTest, ALoadedNativeAdStaysUntilClosedAndCountsClicksOnItsParts) {
  Launch("fill=1,latency=0.5");
  for (int frame = 0; frame < 96; ++frame) RunFrame();  // 1.6 s
  AdMobNativeView* view = NativeView();
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(view->content && view->content->activeInHierarchy());
  Transform* countdown = GameObject::Find("LaunchCanvas")->transform().Find("LoadCountdown");
  ASSERT_NE(countdown, nullptr);
  EXPECT_FALSE(countdown->gameObject().activeSelf()) << "the load countdown goes once the ad is there";
  EXPECT_EQ(view->headlineText->text(), view->nativeAd->GetHeadlineText());
  // Click areas follow their rectangles, with the scene's margin.
  GameObject& headline = view->headlineText->gameObject();
  const Vector2 size = headline.GetComponent<RectTransform>()->sizeDelta;
  BoxCollider* area = headline.GetComponent<BoxCollider>();
  EXPECT_EQ(area->size(), (Vector3{size.x + 10, size.y + 10, 1}));
  // Touched only when the wanted size changes: a centre set meanwhile stays while the size holds.
  area->SetCenter({99, 99, 0});
  RunFrame();
  EXPECT_EQ(area->center(), (Vector3{99, 99, 0}));
  headline.GetComponent<RectTransform>()->sizeDelta.y += 40;
  RunFrame();
  EXPECT_EQ(area->size(), (Vector3{size.x + 10, size.y + 50, 1}));
  EXPECT_NE(area->center(), (Vector3{99, 99, 0}));
  EXPECT_EQ(AnalyticsCount("ad_native_splash_impression"), 1);

  // Long after the countdown's 5 s the ad is still up: only the player ends it.
  for (int frame = 0; frame < 10 * 60; ++frame) RunFrame();
  EXPECT_FALSE(GameActive());

  TapOn(view->headlineText->gameObject());
  auto clicks = Logged("ad_native_splash_click");
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0]["params"], nlohmann::json({{"area ", "Headline"}}));
  EXPECT_EQ(view->nativeAd->clickCount(), 1);

  TapOn(view->buttonClose->gameObject());
  EXPECT_TRUE(GameActive());
}

TEST_F(LaunchTest, SplashInterstitialIsRequestedOnTheSecondFrameAndNeverCutOffOnceShown) {
  Launch("fill=1,latency=0.5", "interstitial", /*autoClose=*/false);
  auto splash = [] {
    GameObject* o = GameObject::Find("Splash");
    Transform* t = o ? o->transform().Find("Interstitial") : nullptr;
    return t ? t->gameObject().GetComponent<SplashInterstitial>() : nullptr;
  };
  ASSERT_NE(splash(), nullptr);
  RunFrame();
  EXPECT_EQ(splash()->interstitial, nullptr);
  RunFrame();
  EXPECT_NE(splash()->interstitial, nullptr);

  // Loaded at about 0.5 s, then shown; it covers the game, whose clock stands still meanwhile,
  // so count frames: eight seconds of them.
  for (int frame = 0; frame < 8 * 60; ++frame) RunFrame();
  ASSERT_TRUE(sdk::admob::AdOverlay::Main().HasFullScreen());
  EXPECT_FALSE(GameActive()) << "the countdown stops while the ad is up";
  EXPECT_EQ(AnalyticsCount("ad_interstitial_splash_impression"), 1);

  auto close = sdk::admob::AdOverlay::CloseButtonRect(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
  sdk::admob::AdOverlay::Main().HandleTap(close.x + 1, close.y + 1, static_cast<float>(Screen::width()),
                                          static_cast<float>(Screen::height()));
  EXPECT_GT(RunUntilGame(10), 0);
}

TEST_F(LaunchTest, FullScreenSplashFailureOrCountdownBeginsTheGame) {
  struct Case {
    const char* splash;
    const char* network;
    double activeAt;
  };
  for (const Case& c : {Case{"interstitial", "fill=0,latency=0.5", 0.5},
                        Case{"interstitial", "fill=1,latency=0.5,fault=never-answer", 5.0},
                        Case{"mopub", "fill=0,latency=0.5", 0.5}, Case{"mopub", "fill=1,latency=0.5,fault=never-answer", 5.0}}) {
    SCOPED_TRACE(std::string(c.splash) + " " + c.network);
    CleanScene::Clear();
    sdk::ResetClients();
    Launch(c.network, c.splash);
    EXPECT_NEAR(RunUntilGame(10), c.activeAt, 3 * FrameTime);
  }
}

TEST_F(LaunchTest, LaunchingTwiceKeepsOneRoot) {
  Launch("fill=0,latency=0.2");
  RunFrame();
  GameNet* first = GameNet::ins;
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(StartApp({"native", false}));
  RunFrame();
  RunFrame();
  EXPECT_EQ(GameNet::ins, first);
  int roots = 0;
  SceneManager::ForEachLoadedObject([&](GameObject& o) { roots += o.name() == "GameNet"; });
  EXPECT_EQ(roots, 1);
}

TEST_F(LaunchTest, TheAdTestSceneInitialisesTheClientAgainAndLeavesTheUnitsAlone) {
  sdk::admob::SetTestNetworkSettings({});
  ASSERT_TRUE(StartApp({"native", true}));
  RunFrame();
  ASSERT_NE(GameAd::ins, nullptr);
  const size_t units = GameAd::ins->adList.size();
  ASSERT_EQ(units, 3u);
  for (int frame = 0; frame < 4 * 60; ++frame) RunFrame();
  EXPECT_EQ(SceneManager::ActiveScene().name(), AdTestSceneName);
  EXPECT_EQ(sdk::admob::MobileAds::AppId(), MoPubAdUnit::Config().testAdMobAppId);
  EXPECT_EQ(GameAd::ins->adList.size(), units);
  for (auto& e : GameAd::ins->adList) EXPECT_NE(e->state, AdState::None);
  // The native test shows the ad's texts with their labels.
  GameObject* headline = GameObject::Find("headlineText");
  ASSERT_NE(headline, nullptr);
  EXPECT_EQ(headline->GetComponent<Text>()->text().rfind("headlineText=Test Ad", 0), 0u);
}

// The countdown on its own: whole percentages while it runs, 100% and one event when it runs out.
TEST(UITimeoutTest, ShowsTheElapsedShareAndRaisesOnceWhenItRunsOut) {
  CleanScene scene;
  GameObject* o = GameObject::Create("Countdown");
  o->AddComponent<RectTransform>();
  Text* text = o->AddComponent<Text>();
  UITimeout* t = o->AddComponent<UITimeout>();
  t->timeout = 2;
  t->textPercent = Ref<Text>(text);
  int raised = 0;
  t->EventTimeout.Add([&] { ++raised; });
  struct Row {
    double at;
    const char* shown;
    int raised;
  };
  for (const Row& row : {Row{0.55, "27%", 0}, Row{1.05, "52%", 0}, Row{1.95, "97%", 0}, Row{2.02, "100%", 1}, Row{4, "100%", 1}}) {
    while (Time::timeAsDouble() + 1e-6 < row.at) RunFrame();
    EXPECT_EQ(text->text(), row.shown) << row.at;
    EXPECT_EQ(raised, row.raised) << row.at;
  }
  // Enabled again it starts over; End stops it where it is, without the event.
  o->SetActive(false);
  o->SetActive(true);
  RunSeconds(0.5f);
  t->End();
  const std::string shown = text->text();
  RunSeconds(3);
  EXPECT_EQ(text->text(), shown);
  EXPECT_EQ(raised, 1);
}

TEST(GameSplashAdDataTest, ALoadCountdownNoLongerThanTheStartDelayIsRefused) {
  LevelScene::InitOnce();
  CleanScene scene;
  std::vector<std::string> errors;
  Log::SetSink([&](LogLevel level, std::string_view line) {
    if (level == LogLevel::Error) errors.emplace_back(line);
  });
  const auto data = nlohmann::json::parse(R"({"roots": [
    {"name": "Countdown", "components": [{"type": "UITimeout", "timeout": 1}]},
    {"name": "Splash", "components": [{"type": "GameSplashAd", "timeoutLoad": "Countdown"}]}]})");
  DataLoader::BuildScene(data, "launch.json", SceneManager::ActiveScene());
  Log::SetSink(nullptr);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("launch.json"), std::string::npos);
  EXPECT_NE(errors[0].find("timeoutLoad"), std::string::npos);
  EXPECT_NE(errors[0].find("longer than the 1 s start delay"), std::string::npos);
  EXPECT_EQ(GameObject::Find("Countdown")->GetComponent<UITimeout>()->timeout, 5);
}

}  // namespace
}  // namespace hl::test
