// The app's one lifecycle: when it pauses, when it resumes, and that quitting is asked for once.
#include <gtest/gtest.h>

#include <SDL.h>

#include <csignal>
#include <functional>
#include <memory>
#include <vector>

#include "engine/platform/app_lifecycle.h"

namespace hl {
namespace {

// Zero-initialised, so only the type and the window sub-event carry information; the tests hand
// the result straight to HandleSdlEvent without going through SDL's queue.
SDL_Event Window(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}
SDL_Event Plain(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  return e;
}

// Records what the lifecycle announces: pauses_ keeps each pause value in order, quits_ counts
// quit requests. The lifecycle is static state shared by the whole process, so it is reset on both
// sides of every test.
class AppLifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AppLifecycle::Reset();
    // Subscribed after Reset, because a Reset that ends a pause raises false, which would
    // otherwise be recorded before the test begins.
    pauseToken_ = AppLifecycle::pause.Add([this](bool p) { pauses_.push_back(p); });
    quitToken_ = AppLifecycle::quit.Add([this] { ++quits_; });
  }
  void TearDown() override {
    // Both handlers capture this fixture, so they must be gone before it is destroyed; removing
    // them first also keeps the final Reset from calling them.
    AppLifecycle::pause.Remove(pauseToken_);
    AppLifecycle::quit.Remove(quitToken_);
    AppLifecycle::Reset();
  }
  uint64_t pauseToken_ = 0, quitToken_ = 0;
  std::vector<bool> pauses_;
  int quits_ = 0;
};

TEST_F(AppLifecycleTest, PauseIsRaisedOnceOnEnteringAndOnceOnLeaving) {
  using Steps = std::vector<std::function<void()>>;
  // The event is captured by value because the step runs later, in the loop below, when the
  // parameter no longer exists.
  auto feed = [](SDL_Event e) { return [e] { AppLifecycle::HandleSdlEvent(e); }; };
  struct Case {
    const char* what;
    Steps steps;
    std::vector<bool> pauses;
  };
  const std::vector<Case> cases = {
      {"minimised and restored", {feed(Window(SDL_WINDOWEVENT_MINIMIZED)), feed(Window(SDL_WINDOWEVENT_RESTORED))}, {true, false}},
      {"hidden and shown", {feed(Window(SDL_WINDOWEVENT_HIDDEN)), feed(Window(SDL_WINDOWEVENT_SHOWN))}, {true, false}},
      {"phone sends the app away", {feed(Plain(SDL_APP_WILLENTERBACKGROUND)), feed(Plain(SDL_APP_DIDENTERFOREGROUND))}, {true, false}},
      {"focus alone does not pause", {feed(Window(SDL_WINDOWEVENT_FOCUS_LOST)), feed(Window(SDL_WINDOWEVENT_FOCUS_GAINED))}, {}},
      {"repeats", {feed(Window(SDL_WINDOWEVENT_MINIMIZED)), feed(Window(SDL_WINDOWEVENT_MINIMIZED))}, {true}},
      // An ad covering a minimised game: back only when both have gone.
      {"cover over a minimised window",
       {feed(Window(SDL_WINDOWEVENT_MINIMIZED)), AppLifecycle::PushCover, feed(Window(SDL_WINDOWEVENT_RESTORED)),
        AppLifecycle::PopCover},
       {true, false}},
      {"two covers need two pops", {AppLifecycle::PushCover, AppLifecycle::PushCover, AppLifecycle::PopCover}, {true}},
      {"an unmatched pop is ignored", {AppLifecycle::PopCover, AppLifecycle::PushCover}, {true}},
      {"a cover object ends its pause when it goes", {[] { AppLifecycle::Cover cover; }}, {true, false}},
      {"other events", {feed(Window(SDL_WINDOWEVENT_MOVED)), feed(Plain(SDL_MOUSEBUTTONDOWN))}, {}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    AppLifecycle::Reset();
    // Cleared after Reset, not before: a case that ends paused, such as "repeats", makes the next
    // Reset raise false.
    pauses_.clear();
    for (auto& step : c.steps) step();
    EXPECT_EQ(pauses_, c.pauses);
    // The last value raised must match the current state: {true} means still paused, {true, false}
    // means running. The empty check keeps back() off an empty vector.
    EXPECT_EQ(AppLifecycle::Paused(), !c.pauses.empty() && c.pauses.back());
    EXPECT_EQ(quits_, 0);
  }
}

TEST_F(AppLifecycleTest, ACoverPausesButStaysVisible) {
  {
    AppLifecycle::Cover ad;
    // The move hands over the one cover instead of adding another, so the count is 1 here and 0
    // once both objects have gone.
    AppLifecycle::Cover moved = std::move(ad);
    EXPECT_TRUE(AppLifecycle::Paused());
    EXPECT_TRUE(AppLifecycle::Visible());  // the ad is drawn over the stopped game
    EXPECT_EQ(AppLifecycle::Covers(), 1);
  }
  EXPECT_EQ(AppLifecycle::Covers(), 0);
  AppLifecycle::SetMinimised(true);
  EXPECT_FALSE(AppLifecycle::Visible());
}

// A new run on the same process (the bot's road check, tests) starts from Reset: whoever paused
// for the old one (the sound) hears that the pause ended, and a cover still held from the old
// run cannot end a new one's.
TEST_F(AppLifecycleTest, ResetEndsThePauseAloudAndVoidsTheCoversHeldFromBefore) {
  // Held by pointer so that it can be destroyed at a chosen moment, after the Reset and while the
  // new cover is alive.
  auto stale = std::make_unique<AppLifecycle::Cover>();
  AppLifecycle::SetMinimised(true);
  // Drops the true raised by the stale cover, leaving only what Reset itself announces.
  pauses_.clear();
  AppLifecycle::Reset();
  EXPECT_EQ(pauses_, std::vector<bool>{false});
  EXPECT_FALSE(AppLifecycle::Paused());
  AppLifecycle::Cover fresh;
  stale.reset();
  EXPECT_TRUE(AppLifecycle::Paused()) << "the old cover took the new one's away";
  EXPECT_EQ(AppLifecycle::Covers(), 1);
  // False comes from Reset and true from the fresh cover; destroying the stale one adds nothing.
  EXPECT_EQ(pauses_, (std::vector<bool>{false, true}));
}

TEST_F(AppLifecycleTest, EveryWayOutAsksToQuitOnce) {
  struct Case {
    const char* what;
    std::function<void()> ask;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"close button", [] { AppLifecycle::HandleSdlEvent(Window(SDL_WINDOWEVENT_CLOSE)); }, "window closed"},
      {"quit event", [] { AppLifecycle::HandleSdlEvent(Plain(SDL_QUIT)); }, "window closed"},
      {"SIGTERM", [] { std::raise(SIGTERM); AppLifecycle::PollSignals(); }, "SIGTERM"},
      {"SIGINT", [] { std::raise(SIGINT); AppLifecycle::PollSignals(); }, "SIGINT"},
  };
  // Must precede the loop: without a handler, raising SIGTERM or SIGINT would end the test
  // process.
  AppLifecycle::CatchTerminationSignals();
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Lets quit be raised again, so each case counts from zero.
    AppLifecycle::Reset();
    quits_ = 0;
    c.ask();
    c.ask();
    // A third request of another kind must change neither the count nor the reason set by the
    // first.
    AppLifecycle::HandleSdlEvent(Plain(SDL_APP_TERMINATING));
    EXPECT_EQ(quits_, 1);
    EXPECT_TRUE(AppLifecycle::QuitRequested());
    EXPECT_EQ(AppLifecycle::QuitReason(), c.reason);
  }
  // pauses_ is not cleared between cases, so this covers all of them.
  EXPECT_TRUE(pauses_.empty());
  // Signal handlers are process-wide; restoring the defaults lets an interrupt stop the test
  // program again.
  std::signal(SIGINT, SIG_DFL);
  std::signal(SIGTERM, SIG_DFL);
}

}  // namespace
}  // namespace hl
