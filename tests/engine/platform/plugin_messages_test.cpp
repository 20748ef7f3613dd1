// Plug-in messages: queued from any thread, handed out on the main thread in the order sent.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/plugin_messages.h"

namespace hl {
namespace {

// Plug-ins on a phone answer from threads of their own while the game delivers each frame.
TEST(PluginMessagesTest, SendsFromManyThreadsAreEachDeliveredOnceInTheirOrderOnTheMainThread) {
  PluginMessages::Reset();
  constexpr int kThreads = 4, kEach = 500;
  const auto mainThread = std::this_thread::get_id();
  std::vector<std::vector<int>> received(kThreads);
  bool allOnMain = true;
  auto listener = PluginMessages::Listen("Splash", [&](std::string_view method, const std::string& message) {
    allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
    received[std::stoi(std::string(method))].push_back(std::stoi(message));
  });
  std::atomic<int> running{kThreads};
  std::vector<std::thread> plugins;
  for (int t = 0; t < kThreads; ++t)
    plugins.emplace_back([t, &running] {
      for (int i = 0; i < kEach; ++i) PluginMessages::Send("Splash", std::to_string(t), std::to_string(i));
      --running;
    });
  while (running > 0) PluginMessages::Deliver();  // frames go on meanwhile
  for (auto& p : plugins) p.join();
  PluginMessages::Deliver();
  EXPECT_TRUE(allOnMain);
  EXPECT_EQ(PluginMessages::PendingCount(), 0u);
  for (int t = 0; t < kThreads; ++t) {
    ASSERT_EQ(received[t].size(), static_cast<size_t>(kEach)) << "thread " << t;
    for (int i = 0; i < kEach; ++i) ASSERT_EQ(received[t][i], i) << "thread " << t;
  }
  PluginMessages::Reset();
}

}  // namespace
}  // namespace hl
