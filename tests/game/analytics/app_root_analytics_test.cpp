/*
 * Checks the start of the analytics services and what they send, read back from the log lines that
 * the SDK clients keep in memory. GameNet lets one root live and wakes the service objects under
 * it; GameAn starts the clients and passes events on; between them, UmengManager and GameAn handle
 * pause, resume and quit. Facebook becomes ready only after some frames, and events logged before
 * that are lost, so the tests run frames in between. Client state is shared by the process and is
 * reset before and after each test.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/base/report.h"
#include "game/config/mopub_ad_unit.h"
#include "game/analytics/an_event_name_ad.h"
#include "game/analytics/game_an.h"
#include "game/analytics/game_net.h"
#include "game/analytics/umeng_manager.h"
#include "sdk/log/analytics_log.h"
#include "sdk/facebook/app_events.h"
#include "sdk/runtime/sdk_runtime.h"
#include "sdk/umeng/umeng_analytics.h"
#include "tests/support/frame_driver.h"

using namespace hl;
using sdk::facebook::FB;

namespace {

// Names of the woken probes in the order of waking; the fixture clears it before each test.
std::vector<std::string> woken;

// Stands in for the ad core and the analytics wrapper under a root.
class WakeProbe : public Behaviour<WakeProbe> {
 protected:
  void Awake() override { woken.push_back(gameObject().name()); }
};

class AnalyticsTest : public ::testing::Test {
 protected:
  AnalyticsTest() {
    woken.clear();
    sdk::ResetClients();
    MoPubAdUnit::Use(AdUnitConfig::Defaults());
    frames.loop.AddPlatformTick([](double seconds) { sdk::TickClients(seconds); });  // as the app does
  }
  ~AnalyticsTest() override {
    SceneManager::Reset();
    MoPubAdUnit::Reload();
    sdk::ResetClients();
  }

  // A root as the launch scene holds it, with probes in place of the services.
  GameObject* MakeRoot(const std::string& tag) {
    GameObject* root = GameObject::Create("GameNet");
    // The root stays inactive while it is put together, so GameNet wakes only when its two
    // references are set. The children are switched off themselves too: a probe in woken thus
    // shows that GameNet activated it.
    root->SetActive(false);
    GameObject* ad = GameObject::Create("GameAd" + tag, &root->transform());
    ad->SetActive(false);
    ad->AddComponent<WakeProbe>();
    GameObject* an = GameObject::Create("GameAn" + tag, &root->transform());
    an->SetActive(false);
    an->AddComponent<WakeProbe>();
    GameNet* net = root->AddComponent<GameNet>();
    net->gameAd = Ref<GameObject>(ad);
    net->gameAn = Ref<GameObject>(an);
    root->AddComponent<UmengManager>();
    root->SetActive(true);
    return root;
  }

  // "client.call[:name]" of every analytics line so far.
  std::vector<std::string> Calls() {
    std::vector<std::string> out;
    for (auto& line : sdk::AnalyticsLog::MemoryLines()) {
      std::string text = line["client"].get<std::string>() + "." + line["call"].get<std::string>();
      // A call without an event name stays bare, as in "umeng.OnPause".
      if (line["name"].is_string()) text += ":" + line["name"].get<std::string>();
      out.push_back(text);
    }
    return out;
  }

  test::FrameDriver frames;
};

TEST_F(AnalyticsTest, ASecondRootRemovesItselfBeforeItActivatesAnything) {
  GameObject* first = MakeRoot("1");
  EXPECT_EQ(woken, (std::vector<std::string>{"GameAd1", "GameAn1"}));
  EXPECT_EQ(GameNet::ins, first->GetComponent<GameNet>());
  frames.Frame();

  GameObject* second = MakeRoot("2");
  // The Ref can tell when the object is gone; the raw pointer could not.
  Ref<GameObject> secondRef(second);
  // The list is unchanged: the second root switched itself off before it reached its probes,
  // though the object itself lasts until the next frame.
  EXPECT_EQ(woken, (std::vector<std::string>{"GameAd1", "GameAn1"}));
  EXPECT_FALSE(second->activeInHierarchy());
  EXPECT_EQ(GameNet::ins, first->GetComponent<GameNet>());
  frames.Frame();
  EXPECT_FALSE(secondRef);
  int roots = 0;
  SceneManager::ForEachLoadedObject([&](GameObject& o) { roots += o.name() == "GameNet"; });
  EXPECT_EQ(roots, 1);

  // When the winner goes, a later root may take over.
  Destroy(first);
  frames.Frame();
  EXPECT_EQ(GameNet::ins, nullptr);
}

TEST_F(AnalyticsTest, GameAnStartsUmengThenFacebookWhichReportsAnActivationOnceReady) {
  EXPECT_EQ(GameAn::UmengChannel(), "Unknown");  // neither Android nor iOS
  GameObject::Create("GameAn")->AddComponent<GameAn>();
  EXPECT_EQ(Calls(), (std::vector<std::string>{"umeng.StartWithAppKeyAndChannelId", "umeng.SetLogEnabled",
                                               "umeng.ProfileSignIn", "facebook.Init"}));
  auto& start = sdk::AnalyticsLog::MemoryLines()[0];
  EXPECT_EQ(start["params"]["appKey"], MoPubAdUnit::UmengAppKey());
  EXPECT_EQ(start["params"]["channel"], "Unknown");
  EXPECT_FALSE(sdk::umeng::GA::IsLogEnabled());
  EXPECT_EQ(sdk::umeng::GA::SignedInUser(), "1111");
  // Init only starts the work; it completes after initFrames frames, and the activation is sent
  // then.
  frames.Frames(FB::GetClientSettings().initFrames);
  EXPECT_TRUE(FB::IsInitialized());
  EXPECT_EQ(Calls().back(), "facebook.ActivateApp");
}

TEST_F(AnalyticsTest, EventsBeforeFacebookIsReadyAreDroppedAndLaterOnesReported) {
  std::FILE* report = std::tmpfile();
  Report::SetOutput(report);
  GameObject::Create("GameAn")->AddComponent<GameAn>();
  // This event and the one after the next frame come before Facebook is ready, so of five events
  // three are left, in the log and in the report alike.
  GameAn::LogEvent(AnEventNameAd::ADNativeSplashReq);
  frames.Frame();
  GameAn::LogEvent(AnEventNameAd::ADNativeSplashImpression);
  frames.Frames(FB::GetClientSettings().initFrames);
  GameAn::LogEvent(AnEventNameAd::ADNativeSplashReq);
  // The space at the end of "area " is part of the key and must match exactly.
  GameAn::LogEvent(AnEventNameAd::ADNativeSplashClick, 1.0f, {{"area ", "Headline"}});
  // An explicit nullopt logs no value, while leaving the argument out logs 1.0.
  GameAn::LogEvent("ad_interstitial_splash_req", std::nullopt);
  // Takes the file away from Report before it is read back and closed.
  Report::SetOutput(nullptr);

  std::vector<nlohmann::json> events;
  for (auto& line : sdk::AnalyticsLog::MemoryLines())
    if (line["call"] == "LogAppEvent") events.push_back(line);
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0]["name"], "ad_native_splash_req");
  EXPECT_EQ(events[0]["value"], 1.0);
  EXPECT_TRUE(events[0]["params"].is_null());
  EXPECT_EQ(events[1]["params"], (nlohmann::json{{"area ", "Headline"}}));
  EXPECT_TRUE(events[2]["value"].is_null());

  std::rewind(report);
  std::vector<nlohmann::json> lines;
  char buffer[4096];
  while (std::fgets(buffer, sizeof buffer, report)) lines.push_back(nlohmann::json::parse(buffer));
  std::fclose(report);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1]["event"], "analytics");
  EXPECT_EQ(lines[1]["name"], "ad_native_splash_click");
  EXPECT_EQ(lines[1]["value"], 1.0);
  EXPECT_EQ(lines[1]["params"], (nlohmann::json{{"area ", "Headline"}}));
}

TEST_F(AnalyticsTest, LeavingSendsOnlyUmengsPauseAndReturningAlsoActivatesFacebook) {
  GameObject* root = GameObject::Create("Root");
  root->AddComponent<UmengManager>();
  root->AddComponent<GameAn>();
  // Facebook has to be ready first; after a failed start a return retries the start instead, as
  // the next test shows.
  frames.Frames(FB::GetClientSettings().initFrames);
  // Drops the start-up calls, so the lists below hold only what leaving and returning send.
  sdk::AnalyticsLog::ClearMemory();

  SceneManager::BroadcastApplicationPause(true);
  EXPECT_EQ(Calls(), std::vector<std::string>{"umeng.OnPause"});
  SceneManager::BroadcastApplicationPause(false);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"umeng.OnPause", "umeng.OnResume", "facebook.ActivateApp"}));
  SceneManager::BroadcastApplicationQuit();
  EXPECT_EQ(Calls().back(), "umeng.OnKillProcess");
}

TEST_F(AnalyticsTest, AResumeRetriesAFailedFacebookInitialisation) {
  FB::SetClientSettings({.appId = "123456789012345", .initFrames = 3, .initFails = true});
  GameObject::Create("GameAn")->AddComponent<GameAn>();
  // One frame more than the 3 after which this start fails.
  frames.Frames(4);
  EXPECT_FALSE(FB::IsInitialized());
  FB::SetClientSettings({.appId = "123456789012345", .initFrames = 3, .initFails = false});
  // The resume starts Facebook again, now with settings that let it succeed; it is ready 3 frames
  // later and then sends its activation.
  SceneManager::BroadcastApplicationPause(false);
  frames.Frames(3);
  EXPECT_TRUE(FB::IsInitialized());
  EXPECT_EQ(Calls().back(), "facebook.ActivateApp");
}

}  // namespace
