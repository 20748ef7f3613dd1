/*
 * Checks what the Facebook and Umeng clients record in the shared analytics log, and when. Each
 * test makes client calls, steps frames where initialisation needs them, then compares the logged
 * lines with the calls in order. Without a data folder those lines are read from memory; once a
 * folder is set they are read back from a file instead.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "sdk/log/analytics_log.h"
#include "sdk/facebook/app_events.h"
#include "sdk/umeng/umeng_analytics.h"
#include "tests/sdk/client_fixture.h"

using namespace hl;
using namespace hl::sdk;
using facebook::FB;
using umeng::GA;

namespace {

class AnalyticsClientsTest : public test::ClientTest {};

// Gives each line in memory as "client.call", oldest first. Tests compare the whole list, so an
// extra, missing or reordered call fails too.
std::vector<std::string> Calls() {
  std::vector<std::string> out;
  for (auto& line : AnalyticsLog::MemoryLines()) out.push_back(line["client"].get<std::string>() + "." + line["call"].get<std::string>());
  return out;
}

// Early calls are counted as dropped, not queued for later. The ActivateApp made inside the
// completion callback is logged, so the client must already count as initialised when the callback
// runs.
TEST_F(AnalyticsClientsTest, FacebookDropsWhatComesBeforeItsInitialisationHasFinished) {
  int completions = 0;
  FB::LogAppEvent("too_early", 1.0f);
  FB::Init([&] {
    ++completions;
    FB::ActivateApp();
  });
  FB::ActivateApp();
  FB::LogAppEvent("still_too_early");
  // With the fixture's settings, two frames are not enough and the third completes the start.
  frames.Frames(2);
  EXPECT_FALSE(FB::IsInitialized());
  EXPECT_EQ(completions, 0);
  frames.Frame();
  EXPECT_TRUE(FB::IsInitialized());
  EXPECT_EQ(completions, 1);
  FB::LogAppEvent("ad_reward_req", 1.0f, {{"from", "unknown"}});

  // The three are too_early, the ActivateApp right after Init, and still_too_early.
  EXPECT_EQ(FB::DroppedCount(), 3);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"facebook.Init", "facebook.InitComplete", "facebook.ActivateApp",
                                               "facebook.LogAppEvent"}));
  const nlohmann::json& event = AnalyticsLog::MemoryLines().back();
  EXPECT_EQ(event["name"], "ad_reward_req");
  EXPECT_EQ(event["value"], 1.0);
  EXPECT_EQ(event["params"], (nlohmann::json{{"from", "unknown"}}));
  EXPECT_TRUE(event.contains("time"));
}

// The callback runs on failure as well, so it alone doesn't prove success; IsInitialized does.
TEST_F(AnalyticsClientsTest, AFailedFacebookInitialisationRunsTheCallbackAndCanBeRetried) {
  FB::SetClientSettings({.appId = "123456789012345", .initFrames = 2, .initFails = true});
  int completions = 0;
  FB::Init([&] { ++completions; });
  // One frame more than initFrames, which also shows that the callback doesn't repeat.
  frames.Frames(3);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(FB::IsInitialized());

  FB::SetClientSettings({.appId = "123456789012345", .initFrames = 2, .initFails = false});
  FB::Init([&] { ++completions; });
  frames.Frames(2);
  // Counts both attempts: one failed, one successful.
  EXPECT_EQ(completions, 2);
  EXPECT_TRUE(FB::IsInitialized());
}

TEST_F(AnalyticsClientsTest, UmengWritesEveryCallItReceives) {
  GA::StartWithAppKeyAndChannelId("5ebe469e420204bee8a4f6a5", "Unknown");
  // The calls after this one must still be recorded.
  GA::SetLogEnabled(false);
  GA::ProfileSignIn("1111");
  GA::OnPause();
  GA::OnResume();
  GA::OnKillProcess();
  EXPECT_EQ(Calls(), (std::vector<std::string>{"umeng.StartWithAppKeyAndChannelId", "umeng.SetLogEnabled",
                                               "umeng.ProfileSignIn", "umeng.OnPause", "umeng.OnResume",
                                               "umeng.OnKillProcess"}));
  auto& start = AnalyticsLog::MemoryLines()[0];
  EXPECT_EQ(start["params"], (nlohmann::json{{"appKey", "5ebe469e420204bee8a4f6a5"}, {"channel", "Unknown"}}));
  // Fields a call doesn't use are present as JSON null.
  EXPECT_TRUE(start["name"].is_null());
  EXPECT_TRUE(start["value"].is_null());
  EXPECT_EQ(GA::SignedInUser(), "1111");
  EXPECT_FALSE(GA::IsLogEnabled());
}

TEST_F(AnalyticsClientsTest, WithADataFolderLinesGoToAnalyticsJsonlEarlierOnesFirst) {
  // The process id keeps simultaneous runs apart.
  auto folder = std::filesystem::temp_directory_path() / ("hl_ads_log_" + std::to_string(::getpid())) / "data";
  std::filesystem::remove_all(folder.parent_path());
  GA::OnPause();
  SetDataFolder(folder);
  GA::OnResume();
  EXPECT_TRUE(AnalyticsLog::MemoryLines().empty());

  // The log hasn't been closed here, so each line must reach the file as it is logged.
  std::ifstream in(folder / "analytics.jsonl");
  std::vector<nlohmann::json> lines;
  for (std::string text; std::getline(in, text);) lines.push_back(nlohmann::json::parse(text));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["call"], "OnPause");
  EXPECT_EQ(lines[1]["call"], "OnResume");
  for (auto& line : lines)
    for (const char* key : {"time", "client", "call", "name", "value", "params"}) EXPECT_TRUE(line.contains(key)) << key;
  std::filesystem::remove_all(folder.parent_path());
}

}  // namespace
