// App pause and quit from the window events the main loop pumps.
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "engine/platform/app_events.h"

namespace hl {
namespace {

// Builds SDL events by hand, feeds them to AppEvents and records what its pause and quit callbacks
// report. AppEvents holds static state shared by the tests, so the fixture resets it around each
// one and subscribes again. The pause test runs a table of event sequences and compares the whole
// list of reported values, which catches repeated calls as well as missing ones. The quit test
// counts callbacks in the same way.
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

class AppEventsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AppEvents::Reset();
    pauseToken_ = AppEvents::pause.Add([this](bool p) { pauses_.push_back(p); });
    quitToken_ = AppEvents::quit.Add([this] { ++quits_; });
  }
  void TearDown() override {
    // The callbacks capture this fixture, so they have to be removed before it is destroyed; the
    // static lists live on.
    AppEvents::pause.Remove(pauseToken_);
    AppEvents::quit.Remove(quitToken_);
    AppEvents::Reset();
  }
  uint64_t pauseToken_ = 0, quitToken_ = 0;
  std::vector<bool> pauses_;
  int quits_ = 0;
};

TEST_F(AppEventsTest, PauseIsRaisedOnlyWhenThePausedStateChanges) {
  struct Case {
    const char* what;
    std::vector<SDL_Event> events;
    std::vector<bool> pauses;
  };
  // Focus and minimising are separate reasons to be paused. In the focus-loss case the first event
  // reports true, the second adds a reason silently, the third still leaves the focus missing, and
  // the fourth reports false.
  const std::vector<Case> cases = {
      {"focus lost and back", {Window(SDL_WINDOWEVENT_FOCUS_LOST), Window(SDL_WINDOWEVENT_FOCUS_GAINED)}, {true, false}},
      {"minimised and restored",
       {Window(SDL_WINDOWEVENT_MINIMIZED), Window(SDL_WINDOWEVENT_RESTORED)},
       {true, false}},
      // Minimising also takes the focus; the app is back only when both have returned.
      {"minimise with focus loss",
       {Window(SDL_WINDOWEVENT_FOCUS_LOST), Window(SDL_WINDOWEVENT_MINIMIZED), Window(SDL_WINDOWEVENT_RESTORED),
        Window(SDL_WINDOWEVENT_FOCUS_GAINED)},
       {true, false}},
      {"restored but not yet focused", {Window(SDL_WINDOWEVENT_MINIMIZED), Window(SDL_WINDOWEVENT_FOCUS_LOST),
                                        Window(SDL_WINDOWEVENT_RESTORED)}, {true}},
      {"repeats", {Window(SDL_WINDOWEVENT_FOCUS_LOST), Window(SDL_WINDOWEVENT_FOCUS_LOST)}, {true}},
      {"gaining focus while running", {Window(SDL_WINDOWEVENT_FOCUS_GAINED), Window(SDL_WINDOWEVENT_SHOWN)}, {}},
      {"phone sends the app away", {Plain(SDL_APP_WILLENTERBACKGROUND), Plain(SDL_APP_DIDENTERFOREGROUND)}, {true, false}},
      {"other events", {Window(SDL_WINDOWEVENT_MOVED), Plain(SDL_MOUSEBUTTONDOWN), Plain(SDL_KEYDOWN)}, {}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Reset clears the paused state but must keep the subscriptions, since the callbacks added in
    // SetUp serve the whole table.
    AppEvents::Reset();
    pauses_.clear();
    for (auto& e : c.events) AppEvents::HandleSdlEvent(e);
    EXPECT_EQ(pauses_, c.pauses);
    // The polled state has to agree with the last reported value; an empty list means the app
    // never left the running state.
    EXPECT_EQ(AppEvents::Paused(), !c.pauses.empty() && c.pauses.back());
    EXPECT_EQ(quits_, 0);
  }
}

TEST_F(AppEventsTest, QuitIsRaisedOnce) {
  AppEvents::HandleSdlEvent(Plain(SDL_QUIT));
  AppEvents::HandleSdlEvent(Plain(SDL_QUIT));
  AppEvents::HandleSdlEvent(Plain(SDL_APP_TERMINATING));
  // Two quit events and one terminating event count as a single request.
  EXPECT_EQ(quits_, 1);
  EXPECT_TRUE(AppEvents::QuitRaised());
  EXPECT_TRUE(pauses_.empty());
}

}  // namespace
}  // namespace hl
