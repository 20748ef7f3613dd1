// Background scene loads: preparation on a thread of its own, activation held until allowed.
#include <atomic>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "engine/scene/scene.h"

namespace hl {
namespace {

using namespace std::chrono_literals;

// Resets on both sides of a test because the scene state is static and would otherwise carry over
// from one test to the next.
struct BackgroundLoadTest : ::testing::Test {
  void SetUp() override { SceneManager::Reset(); }
  void TearDown() override { SceneManager::Reset(); }

  // Ends frames until `done` or about two seconds passed.
  template <class Pred>
  static bool EndFramesUntil(Pred done) {
    // Bounded so that a load that never finishes fails the test instead of hanging it. The sleep
    // gives the worker time to run between frames.
    for (int i = 0; i < 2000 && !done(); ++i) {
      SceneManager::EndOfFrame();
      std::this_thread::sleep_for(1ms);
    }
    // Asks once more, so a condition met by the very last frame still counts.
    return done();
  }
};

TEST_F(BackgroundLoadTest, PreparedOffTheMainThreadThenActivatedOnTheFrameItIsAllowed) {
  std::atomic<bool> release{false};
  // Plain ids are enough: the worker writes its own before it finishes preparing, and the test
  // reads them after the load is done.
  std::thread::id preparedOn, finishedOn, builtOn;
  SceneManager::RegisterScene(
      "Next", 1,
      [&](Scene&) {
        builtOn = std::this_thread::get_id();
        GameObject::Create("fresh");
      },
      [&](const std::atomic<bool>&) -> std::function<void()> {
        preparedOn = std::this_thread::get_id();
        while (!release) std::this_thread::sleep_for(1ms);
        // The preparation returns its last step instead of running it, so that this part can run
        // on the main thread at activation.
        return [&] { finishedOn = std::this_thread::get_id(); };
      });
  GameObject::Create("old");
  auto load = SceneManager::LoadSceneAsync(1);
  ASSERT_TRUE(load);

  // Still preparing: nothing changes, whatever activation says.
  load->allowSceneActivation = false;
  for (int i = 0; i < 5; ++i) SceneManager::EndOfFrame();
  // The worker can't get past its loop until release is set, so this holds however the threads are
  // timed.
  EXPECT_EQ(load->progress, 0.0f);
  EXPECT_NE(GameObject::Find("old"), nullptr);

  release = true;
  ASSERT_TRUE(EndFramesUntil([&] { return load->progress >= 0.9f; }));
  // Prepared but held back: the old scene stays for as many frames as it takes.
  for (int i = 0; i < 5; ++i) SceneManager::EndOfFrame();
  EXPECT_FALSE(load->isDone);
  EXPECT_NE(GameObject::Find("old"), nullptr);

  load->allowSceneActivation = true;
  // A single frame end has to do the whole switch: run the returned step, build the new scene and
  // drop the old objects.
  SceneManager::EndOfFrame();
  EXPECT_TRUE(load->isDone);
  EXPECT_EQ(load->progress, 1.0f);
  EXPECT_EQ(GameObject::Find("old"), nullptr);
  EXPECT_NE(GameObject::Find("fresh"), nullptr);
  EXPECT_NE(preparedOn, std::this_thread::get_id());
  EXPECT_EQ(finishedOn, std::this_thread::get_id());
  EXPECT_EQ(builtOn, std::this_thread::get_id());
}

TEST_F(BackgroundLoadTest, ActivationAllowedBeforeThePreparationEndsWaitsForItOnThatFrame) {
  std::atomic<bool> release{false};
  SceneManager::RegisterScene(
      "Next", 1, [](Scene&) { GameObject::Create("fresh"); },
      [&](const std::atomic<bool>&) -> std::function<void()> {
        while (!release) std::this_thread::sleep_for(1ms);
        // An empty function means there is nothing left to do on the main thread, and the load
        // must still complete.
        return {};
      });
  auto load = SceneManager::LoadSceneAsync(1);
  // Release has to come from a third thread, because the main thread is to be blocked inside
  // EndOfFrame while the preparation is still waiting.
  std::thread releaser([&] {
    std::this_thread::sleep_for(30ms);
    release = true;
  });
  load->allowSceneActivation = true;
  SceneManager::EndOfFrame();  // the frame activation was allowed on: the scene is there after it
  // Needed before the thread object goes out of scope, since destroying a joinable std::thread
  // ends the program.
  releaser.join();
  EXPECT_TRUE(load->isDone);
  EXPECT_NE(GameObject::Find("fresh"), nullptr);
}

TEST_F(BackgroundLoadTest, QuittingMidLoadCancelsAndJoinsTheThread) {
  std::atomic<bool> sawCancel{false};
  std::atomic<bool> finishRan{false};
  SceneManager::RegisterScene(
      "Next", 1, [](Scene&) { GameObject::Create("fresh"); },
      [&](const std::atomic<bool>& cancelled) -> std::function<void()> {
        while (!cancelled) std::this_thread::sleep_for(1ms);
        // Reached only through cancellation, as nothing else ends the loop above; if Reset joined
        // without cancelling, it would wait forever.
        sawCancel = true;
        // Hands back a step although the load was cancelled, to check that it is dropped and not
        // run.
        return [&] { finishRan = true; };
      });
  auto load = SceneManager::LoadSceneAsync(1);
  SceneManager::EndOfFrame();
  SceneManager::Reset();  // returns only once the worker has stopped
  EXPECT_TRUE(sawCancel);
  EXPECT_FALSE(finishRan);
  EXPECT_FALSE(load->isDone);
  EXPECT_EQ(GameObject::Find("fresh"), nullptr);
}

TEST_F(BackgroundLoadTest, UnknownBuildIndexGivesNoLoad) {
  EXPECT_EQ(SceneManager::LoadSceneAsync(42), nullptr);
}

}  // namespace
}  // namespace hl
