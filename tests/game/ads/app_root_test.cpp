// The persistent app root as the launch scene holds it: one root, one core, one analytics
// wrapper, whatever loads again.
#include <gtest/gtest.h>

#include "engine/resources/data_loader.h"
#include "game/scenes/register_ads_components.h"
#include "game/scenes/register_analytics_components.h"
#include "game/analytics/game_an.h"
#include "sdk/umeng/umeng_analytics.h"
#include "tests/game/ads/ads_fixture.h"

using namespace hl;

namespace {

// Builds the persistent root from scene data, so registration, object paths and activation order
// are exercised along with the components. Its checks read the static instances, the loaded
// objects and the in-memory analytics log.
class AppRootTest : public test::AdsTest {
 protected:
  // Counts by name over all loaded objects, including those carried across a scene change, so a
  // leftover duplicate raises the result above 1.
  int CountInScenes(const std::string& name) {
    int n = 0;
    SceneManager::ForEachLoadedObject([&](GameObject& o) { n += o.name() == name; });
    return n;
  }
  // The launch scene's root, built from data into the active scene; the core asks for every
  // unit once initialised, as the splash does when the game begins. The root in charge.
  GameObject* CreateAppRoot() {
    // The component types must be registered before the build, which looks them up by the names in
    // the data.
    RegisterAdsComponents();
    RegisterAnalyticsComponents();
    // GameAd and GameAn are inactive in the data and are switched on by GameNet through the two
    // paths. A duplicate root can therefore remove itself before its children start anything.
    static const nlohmann::json root = nlohmann::json::parse(R"({
      "roots": [
        { "name": "GameNet",
          "components": [ { "type": "GameNet", "gameAd": "GameNet/GameAd", "gameAn": "GameNet/GameAn" },
                          { "type": "UmengManager" } ],
          "children": [
            { "name": "GameAd", "active": false, "components": [ { "type": "GameAd", "isAutoLoadAll": true } ] },
            { "name": "GameAn", "active": false, "components": [ { "type": "GameAn" } ] } ] } ] })");
    DataLoader::BuildScene(root, "launch.json", SceneManager::ActiveScene());
    // Returns the object of the current instance, which on a second call is the earlier root and
    // not the one just built; null if no instance exists.
    return GameNet::ins ? &GameNet::ins->gameObject() : nullptr;
  }
  // Counts start calls in the log, so a second UmengManager that starts the client again shows up
  // as 2.
  int UmengStarts() {
    int n = 0;
    for (auto& line : sdk::AnalyticsLog::MemoryLines()) n += line["call"] == "StartWithAppKeyAndChannelId";
    return n;
  }
};

TEST_F(AppRootTest, TheRootStartsTheCoreAndTheAnalyticsAndRequestsEveryUnit) {
  UseNetwork("latency=0.5-0.5");
  GameObject* root = CreateAppRoot();
  ASSERT_NE(root, nullptr);
  ASSERT_NE(GameNet::ins, nullptr);
  EXPECT_EQ(&GameNet::ins->gameObject(), root);
  ASSERT_NE(GameAd::ins, nullptr);
  EXPECT_EQ(GameAd::ins->gameObject().parent(), root);
  // No frame has run yet, so initialisation finishes during the build, and the units below are
  // still Loading because their answers take 0.5 s.
  EXPECT_TRUE(GameAd::ins->isInitSdk);
  ASSERT_EQ(GameAd::ins->adList.size(), 3u);
  for (auto& e : GameAd::ins->adList) EXPECT_EQ(e->state, AdState::Loading);
  EXPECT_TRUE(root->FindChild("GameAn")->activeSelf());
  EXPECT_EQ(UmengStarts(), 1);
  EXPECT_EQ(sdk::umeng::GA::AppKey(), MoPubAdUnit::UmengAppKey());

  // It outlives a scene change.
  SceneManager::RegisterScene("Game", 1, [](Scene&) {});
  SceneManager::LoadScene(1);
  frames.Frame();
  EXPECT_EQ(CountInScenes("GameNet"), 1);
  // The requests were made before the scene change. Reaching Loaded shows that they and the core
  // survived it.
  frames.Seconds(1);
  EXPECT_EQ(GameAd::ins->GetAdElement(Rewarded())->state, AdState::Loaded);
}

TEST_F(AppRootTest, ASecondRootRemovesItselfBeforeStartingAnything) {
  GameObject* first = CreateAppRoot();
  GameAd* core = GameAd::ins;
  frames.Frame();
  GameObject* again = CreateAppRoot();
  // CreateAppRoot hands back the object of the instance in charge, so equality means the second
  // root did not take over.
  EXPECT_EQ(again, first);
  EXPECT_EQ(GameAd::ins, core);
  EXPECT_EQ(UmengStarts(), 1);
  // The exact total catches any call by the second root, not just a repeated Umeng start.
  EXPECT_EQ(sdk::AnalyticsLog::MemoryLines().size(), 4u);  // Umeng start, log switch, sign-in; Facebook init
  // Destroyed objects leave at the end of the frame, so the duplicates can be counted only after
  // one has run.
  frames.Frame();
  EXPECT_EQ(CountInScenes("GameNet"), 1);
  EXPECT_EQ(CountInScenes("GameAd"), 1);
  EXPECT_EQ(CountInScenes("GameAn"), 1);
}

// Early events are lost, not queued: of three identical requests only the last, made after four
// frames, is logged. Code that needs an event counted must wait for the initialisation.
TEST_F(AppRootTest, AdEventsOfTheFirstFramesAreDroppedUntilFacebookHasInitialised) {
  UseNetwork("latency=0.5-0.5");
  CreateAppRoot();
  GameAd::ins->ShowAd(Banner(), true);
  frames.Frame();
  GameAd::ins->ShowAd(Banner(), true);
  EXPECT_TRUE(LoggedEvents().empty());
  // The run report follows the same rule, so a dropped event leaves no line there either.
  EXPECT_TRUE(ReportLines("analytics").empty());
  // Four frames in all stay well inside the 0.5 s latency, so no banner impression can join the
  // expected list.
  frames.Frames(3);
  GameAd::ins->ShowAd(Banner(), true, "start");
  EXPECT_EQ(LoggedEvents(), std::vector<std::string>{"ad_banner_req/start"});
  auto lines = ReportLines("analytics");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["name"], "ad_banner_req");
  EXPECT_EQ(lines[0]["params"], (nlohmann::json{{"from", "start"}}));
  // Facebook heard the app's activation once its initialisation finished.
  int activations = 0;
  for (auto& line : sdk::AnalyticsLog::MemoryLines()) activations += line["call"] == "ActivateApp";
  EXPECT_EQ(activations, 1);
}

// Here the data is built by the scene loader, and UmengManager sits on a root of its own, so it
// has to guard against a second start without help from GameNet.
TEST_F(AppRootTest, ALaunchSceneFileHoldsTheRootAndLoadingItAgainKeepsOne) {
  RegisterAdsComponents();
  RegisterAnalyticsComponents();
  const nlohmann::json launch = nlohmann::json::parse(R"({
    "roots": [
      { "name": "GameNet",
        "components": [ { "type": "GameNet", "gameAd": "GameNet/GameAd", "gameAn": "GameNet/GameAn" } ],
        "children": [
          { "name": "GameAd", "active": false, "components": [ { "type": "GameAd", "isAutoLoadAll": true } ] },
          { "name": "GameAn", "active": false, "components": [ { "type": "GameAn" } ] } ] },
      { "name": "Umeng", "components": [ { "type": "UmengManager" } ] } ] })");
  // The builder runs on each load and holds the local data by reference, so both loads must happen
  // while this test body is running.
  SceneManager::RegisterScene("Launch", 0, [&](Scene& scene) { DataLoader::BuildScene(launch, "launch.json", scene); });
  SceneManager::LoadScene(0);
  frames.Frame();
  ASSERT_NE(GameNet::ins, nullptr);
  ASSERT_NE(GameAd::ins, nullptr);
  EXPECT_TRUE(GameAd::ins->isAutoLoadAll);
  ASSERT_EQ(GameAd::ins->adList.size(), 3u);
  for (auto& e : GameAd::ins->adList) EXPECT_EQ(e->state, AdState::Loading);  // requested on initialisation
  GameAd* core = GameAd::ins;

  // Loading the same scene again builds a second pair of roots beside the surviving ones; the two
  // frames let the load and the removal of duplicates finish before the count.
  SceneManager::LoadScene(0);
  frames.Frame();
  frames.Frame();
  EXPECT_EQ(GameAd::ins, core);
  EXPECT_EQ(CountInScenes("GameNet"), 1);
  EXPECT_EQ(CountInScenes("GameAd"), 1);
  EXPECT_EQ(UmengStarts(), 1);
}

}  // namespace
