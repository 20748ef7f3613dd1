// Background scene loads: preparation on a thread of its own, activation held until allowed.
#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/scene/scene.h"
#include "tests/support/report_capture.h"

namespace hl {
namespace {

using namespace std::chrono_literals;

// A preparer that hands the load this work (made on the main thread as the load begins).
SceneManager::ScenePreparer Work(SceneManager::BackgroundWork work) {
  // The inner lambda is not mutable, so each call returns a copy of `work` and the registration
  // keeps its own. Whatever the work captures therefore lives as long as the scene stays
  // registered.
  return [work = std::move(work)] { return work; };
}

struct BackgroundLoadTest : ::testing::Test {
  void SetUp() override { SceneManager::Reset(); }
  void TearDown() override { SceneManager::Reset(); }

  // Ends frames until `done` or about two seconds passed.
  template <class Pred>
  static bool EndFramesUntil(Pred done) {
    // `done` is asked before each frame, so a condition that already holds ends no frame. The
    // limit is 2000 rounds of at least 1 ms, and the last call tells success from running out of
    // rounds.
    for (int i = 0; i < 2000 && !done(); ++i) {
      SceneManager::EndOfFrame();
      std::this_thread::sleep_for(1ms);
    }
    return done();
  }
};

TEST_F(BackgroundLoadTest, PreparedOffTheMainThreadThenActivatedOnTheFrameItIsAllowed) {
  // A gate for the worker: until it opens, the preparation cannot end, so the checks made while it
  // is still preparing do not depend on thread timing.
  std::atomic<bool> release{false};
  std::thread::id preparedOn, finishedOn, builtOn;
  SceneManager::RegisterScene(
      "Next", 1,
      [&](Scene&) {
        builtOn = std::this_thread::get_id();
        GameObject::Create("fresh");
      },
      Work([&](const std::atomic<bool>&) -> std::function<void()> {
        preparedOn = std::this_thread::get_id();
        while (!release) std::this_thread::sleep_for(1ms);
        // The worker only returns this function. It runs later on the main thread, which is how
        // prepared data can be handed over without locking.
        return [&] { finishedOn = std::this_thread::get_id(); };
      }));
  GameObject::Create("old");
  auto load = SceneManager::LoadSceneAsync(1);
  ASSERT_TRUE(load);

  // Still preparing: nothing changes, whatever activation says.
  load->allowSceneActivation = false;
  for (int i = 0; i < 5; ++i) SceneManager::EndOfFrame();
  EXPECT_EQ(load->progress, 0.0f);
  EXPECT_NE(GameObject::Find("old"), nullptr);

  test::ReportCapture report;
  release = true;
  // Progress of 0.9 means prepared and waiting for permission; it becomes 1 only on activation.
  ASSERT_TRUE(EndFramesUntil([&] { return load->progress >= 0.9f; }));
  // Prepared but held back: the old scene stays for as many frames as it takes, and the report
  // says nothing yet (when the reading ended depends on the disk).
  for (int i = 0; i < 5; ++i) SceneManager::EndOfFrame();
  EXPECT_FALSE(load->isDone);
  EXPECT_NE(GameObject::Find("old"), nullptr);
  EXPECT_TRUE(report.Lines().empty());

  load->allowSceneActivation = true;
  SceneManager::EndOfFrame();
  // Both events carry the same name and differ only in their state. They arrive together on the
  // activating frame, the loaded one first.
  EXPECT_EQ(report.Events(), (std::vector<std::string>{"scene:next", "scene:next"}));
  ASSERT_EQ(report.Lines().size(), 2u);
  EXPECT_EQ(report.Lines()[0]["state"], "loaded");
  EXPECT_EQ(report.Lines()[1]["state"], "activated");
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
      Work([&](const std::atomic<bool>&) -> std::function<void()> {
        while (!release) std::this_thread::sleep_for(1ms);
        // An empty function means there is nothing to hand over on the main thread; the load still
        // completes.
        return {};
      }));
  auto load = SceneManager::LoadSceneAsync(1);
  // The main thread will be blocked inside EndOfFrame waiting for the preparation, so another
  // thread has to open the gate. The delay makes it likely that the wait has begun by then.
  std::thread releaser([&] {
    std::this_thread::sleep_for(30ms);
    release = true;
  });
  load->allowSceneActivation = true;
  SceneManager::EndOfFrame();  // the frame activation was allowed on: the scene is there after it
  releaser.join();
  EXPECT_TRUE(load->isDone);
  EXPECT_NE(GameObject::Find("fresh"), nullptr);
}

TEST_F(BackgroundLoadTest, QuittingMidLoadCancelsAndJoinsTheThread) {
  std::atomic<bool> sawCancel{false};
  std::atomic<bool> finishRan{false};
  SceneManager::RegisterScene(
      "Next", 1, [](Scene&) { GameObject::Create("fresh"); },
      Work([&](const std::atomic<bool>& cancelled) -> std::function<void()> {
        while (!cancelled) std::this_thread::sleep_for(1ms);
        sawCancel = true;
        return [&] { finishRan = true; };
      }));
  auto load = SceneManager::LoadSceneAsync(1);
  SceneManager::EndOfFrame();
  SceneManager::Reset();  // returns only once the worker has stopped
  // The worker saw the flag and still returned a finish function, but a cancelled load drops it.
  // The handle held here outlives the Reset and stays not done.
  EXPECT_TRUE(sawCancel);
  EXPECT_FALSE(finishRan);
  EXPECT_FALSE(load->isDone);
  EXPECT_EQ(GameObject::Find("fresh"), nullptr);
}

TEST_F(BackgroundLoadTest, AThrowingPreparationIsOneErrorNamingTheSceneAndTheSceneStillComes) {
  SceneManager::RegisterScene(
      "Next", 1, [](Scene&) { GameObject::Create("fresh"); },
      Work([](const std::atomic<bool>&) -> std::function<void()> { throw std::runtime_error("disk on fire"); }));
  std::vector<std::string> errors;
  // The sink holds a reference to the local `errors`, so it must not stay installed after this
  // test.
  Log::SetSink([&](LogLevel level, std::string_view line) {
    if (level == LogLevel::Error) errors.emplace_back(line);
  });
  auto load = SceneManager::LoadSceneAsync(1);
  // A preparation that threw still counts as ended, so progress reaches 0.9 as it would after
  // success.
  ASSERT_TRUE(EndFramesUntil([&] { return load->progress >= 0.9f; }));
  load->allowSceneActivation = true;
  SceneManager::EndOfFrame();
  // Removed ahead of the assertions below, since a failing ASSERT returns from the test at once.
  Log::SetSink(nullptr);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Next"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("disk on fire"), std::string::npos) << errors[0];
  EXPECT_TRUE(load->isDone);
  EXPECT_NE(GameObject::Find("fresh"), nullptr);
}

TEST_F(BackgroundLoadTest, ALoadLetGoBeforeItCameIsCancelledAndFreesWhatItRead) {
  // The pointer is moved into the work and the finish function copies it, so only closures own the
  // integer and the weak pointer shows when the last of them is gone.
  auto readData = std::make_shared<int>(42);
  std::weak_ptr<int> watch = readData;
  SceneManager::RegisterScene(
      "Next", 1, [](Scene&) { GameObject::Create("fresh"); },
      Work([data = std::move(readData)](const std::atomic<bool>&) -> std::function<void()> { return [data] {}; }));
  // Activation is never allowed here, and a load holds back by default, so it stops at 0.9 with
  // its finish function waiting.
  auto load = SceneManager::LoadSceneAsync(1);
  ASSERT_TRUE(EndFramesUntil([&] { return load->progress >= 0.9f; }));
  SceneManager::RegisterScene("Next", 1, [](Scene&) {});  // the registry's copy of the work goes too
  EXPECT_FALSE(watch.expired()) << "held while the load may still come";
  // The test's handle is what keeps the load wanted. The frame end that follows is where the
  // dropped load is cleared away, so the check comes after it.
  load.reset();
  SceneManager::EndOfFrame();
  EXPECT_TRUE(watch.expired()) << "a dropped load keeps nothing it read";
  EXPECT_EQ(GameObject::Find("fresh"), nullptr);
}

TEST_F(BackgroundLoadTest, UnknownBuildIndexGivesNoLoad) {
  EXPECT_EQ(SceneManager::LoadSceneAsync(42), nullptr);
}

}  // namespace
}  // namespace hl
