/*
 * Checks how scripted input and SDL key, mouse, finger and window events become per-frame state:
 * an edge for going down, a level while held and an edge for going up. The usual order is
 * BeginFrame, then the input, then the reads, because BeginFrame drops the last frame's edges and
 * keeps the held level. Input is static and shared by all the tests, so the fixture resets it
 * before and after each one. The earlier tests hand events straight to HandleEvent; the
 * EventPumpTest ones send them through SDL's real queue and PumpEvents.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/input/input.h"

using namespace hl;

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override { Input::Reset(); }
  void TearDown() override { Input::Reset(); }

  // The three answers for one button or key in one frame. The defaulted comparison covers all of
  // them, so a stray extra edge fails a test as surely as a missing one.
  struct Edges {
    bool down, held, up;
    bool operator==(const Edges&) const = default;
  };
  static Edges Pointer() { return {Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0)}; }
  static Edges Key(KeyCode k) { return {Input::GetKeyDown(k), Input::GetKey(k), Input::GetKeyUp(k)}; }
};

TEST_F(InputTest, ScriptedPointerGivesDownHeldAndUpEdgesOneFrameEach) {
  struct Step {
    bool hold;
    Edges expected;
  } steps[] = {
      {false, {false, false, false}},
      {true, {true, true, false}},   // pressed this frame
      {true, {false, true, false}},  // held
      {true, {false, true, false}},
      {false, {false, false, true}},  // released this frame
      {false, {false, false, false}},
  };
  int frame = 0;
  for (const Step& s : steps) {
    Input::BeginFrame();
    // The position changes on every frame, pressed or not, so this also shows that the pointer is
    // followed while nothing is held.
    Input::SetScriptedPointer(s.hold, {10.0f * frame, 20});
    EXPECT_EQ(Pointer(), s.expected) << "frame " << frame;
    EXPECT_EQ(Input::mousePosition(), Vector2(10.0f * frame, 20));
    ++frame;
  }
}

TEST_F(InputTest, PressAndReleaseInOneFrameGiveBothEdges) {
  Input::BeginFrame();
  Input::SetScriptedPointer(true, {1, 1});
  Input::SetScriptedPointer(false, {1, 1});
  // Both edges are reported although the pointer ends the frame up. Edges are noted as the changes
  // arrive; comparing the held level from frame to frame would lose a tap this quick.
  EXPECT_EQ(Pointer(), (Edges{true, false, true}));
  Input::BeginFrame();
  EXPECT_EQ(Pointer(), (Edges{false, false, false}));
}

TEST_F(InputTest, ScriptedKeyDownIsAOneFrameTap) {
  Input::BeginFrame();
  Input::ScriptKeyDown(KeyCode::P);
  EXPECT_EQ(Key(KeyCode::P), (Edges{true, true, false}));
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Q));
  EXPECT_TRUE(Input::anyKeyDown());
  // Nothing scripts the release: starting the next frame lets go of the key and gives the up edge,
  // and the frame after that is quiet.
  Input::BeginFrame();
  EXPECT_EQ(Key(KeyCode::P), (Edges{false, false, true}));
  Input::BeginFrame();
  EXPECT_EQ(Key(KeyCode::P), (Edges{false, false, false}));
  EXPECT_FALSE(Input::anyKeyDown());
}

TEST_F(InputTest, SdlKeysMapToKeyCodesAndRepeatsMakeNoNewPress) {
  struct Case {
    SDL_Keycode sdl;
    KeyCode key;
  } cases[] = {{SDLK_a, KeyCode::A}, {SDLK_p, KeyCode::P}, {SDLK_z, KeyCode::Z}, {SDLK_ESCAPE, KeyCode::Escape},
               {SDLK_SPACE, KeyCode::Space}, {SDLK_7, KeyCode::Alpha7}, {SDLK_AC_BACK, KeyCode::Escape}};
  for (const Case& c : cases) {
    // Each case starts with no key held, which matters as two of them, the Escape key and
    // Android's back button, map to the same KeyCode.
    Input::Reset();
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = c.sdl;
    Input::BeginFrame();
    EXPECT_TRUE(Input::HandleEvent(e));
    EXPECT_TRUE(Input::GetKeyDown(c.key)) << SDL_GetKeyName(c.sdl);
    Input::BeginFrame();
    // SDL sends further key-down events while a key is held and marks them as repeats. They must
    // keep the key held without a second down edge, or holding a key would act like tapping it.
    e.key.repeat = 1;
    Input::HandleEvent(e);
    EXPECT_FALSE(Input::GetKeyDown(c.key));
    EXPECT_TRUE(Input::GetKey(c.key));
    e.type = SDL_KEYUP;
    e.key.repeat = 0;
    Input::HandleEvent(e);
    EXPECT_TRUE(Input::GetKeyUp(c.key));
  }
}

namespace {
// Touch coordinates in SDL run from 0 to 1 across the window, not in pixels. The id tells fingers
// apart from down to up.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}
// The last argument says which device sent the event. Passing SDL_TOUCH_MOUSEID there makes it one
// of the mouse events SDL derives from touches.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.which = which;
  e.button.x = x;
  e.button.y = y;
  return e;
}
}  // namespace

TEST_F(InputTest, TouchesDriveThePrimaryPointerLikeTheMouse) {
  // Without a window, finger positions stay in the window's 0..1 units.
  Input::BeginFrame();
  Input::HandleEvent(Finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f));
  EXPECT_EQ(Pointer(), (Edges{true, true, false}));
  EXPECT_EQ(Input::mousePosition(), Vector2(0.25f, 0.5f));
  EXPECT_EQ(Input::touchCount(), 1);

  // A second finger neither presses again nor moves the pointer; lifting the first keeps it held.
  Input::BeginFrame();
  Input::HandleEvent(Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f));
  Input::HandleEvent(Finger(SDL_FINGERMOTION, 8, 0.8f, 0.8f));
  Input::HandleEvent(Finger(SDL_FINGERMOTION, 7, 0.3f, 0.5f));
  EXPECT_EQ(Pointer(), (Edges{false, true, false}));
  EXPECT_EQ(Input::mousePosition(), Vector2(0.3f, 0.5f));
  // The leading finger lifts while finger 8 is still down, so the pointer stays held. The up edge
  // comes only when the last finger goes.
  Input::HandleEvent(Finger(SDL_FINGERUP, 7, 0.3f, 0.5f));
  EXPECT_TRUE(Input::GetMouseButton(0));
  Input::HandleEvent(Finger(SDL_FINGERMOTION, 8, 0.7f, 0.6f));
  EXPECT_EQ(Input::mousePosition(), Vector2(0.7f, 0.6f));  // the remaining finger leads

  Input::BeginFrame();
  Input::HandleEvent(Finger(SDL_FINGERUP, 8, 0.7f, 0.6f));
  EXPECT_EQ(Pointer(), (Edges{false, false, true}));
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, MouseButtonsAndTouchSynthesisedMouseEventsAreIgnored) {
  Input::BeginFrame();
  // SDL can report one touch both as a finger event and as a mouse event. Taking both would handle
  // the same touch twice, so the derived one must leave no trace.
  Input::HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 5, 6, SDL_TOUCH_MOUSEID));
  EXPECT_EQ(Pointer(), (Edges{false, false, false}));
  Input::HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 30, 40));
  EXPECT_EQ(Pointer(), (Edges{true, true, false}));
  EXPECT_EQ(Input::mousePosition(), Vector2(30, 40));
  Input::BeginFrame();
  Input::HandleEvent(Mouse(SDL_MOUSEBUTTONUP, 31, 41));
  EXPECT_EQ(Pointer(), (Edges{false, false, true}));
}

class EventPumpTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    // A fatal failure here makes the test framework skip the test body, so no test runs against a
    // queue that never started.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    // Events left from startup or an earlier test would be pumped along with the test's own and
    // upset its counts.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  void TearDown() override {
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
    InputTest::TearDown();
  }
  // SDL_PushEvent copies the event into the queue, so a local one is enough.
  static void Push(Uint8 windowEvent, int data1 = 0, int data2 = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = windowEvent;
    e.window.data1 = data1;
    e.window.data2 = data2;
    SDL_PushEvent(&e);
  }
};

TEST_F(EventPumpTest, LosingTheWindowLetsGoOfWhatIsHeld) {
  for (Uint8 what : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_HIDDEN}) {
    SCOPED_TRACE(static_cast<int>(what));
    // Pressed before BeginFrame, so the down edge belongs to the frame before and only the held
    // level is left to lose. Each round presses again because the one before ended released.
    Input::SetScriptedPointer(true, {1, 1});
    Input::BeginFrame();
    Push(what);
    Input::PumpEvents();
    // The release that will never come is made up for.
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
  }
}

TEST_F(EventPumpTest, QuitResizeAndOtherEventsReachTheApp) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(SDL_WINDOWEVENT_SIZE_CHANGED, 600, 1200);
  SDL_PushEvent(&quit);
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_p;
  SDL_PushEvent(&key);
  int others = 0;
  Input::BeginFrame();
  // The callback gets what Input does not take itself. The quit and the resize reach it and are
  // also reported in the result.
  PumpResult r = Input::PumpEvents([&](const SDL_Event&) { ++others; });
  EXPECT_TRUE(r.quit);
  EXPECT_TRUE(r.resized);
  EXPECT_EQ(r.width, 600);
  EXPECT_EQ(r.height, 1200);
  EXPECT_EQ(others, 2);  // the window event and the quit; the key went to Input
  // The key was queued behind the quit, so this shows that pumping goes on to the end of the queue
  // after a quit.
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::P));
}

// A plain test without the fixture, since EventPumpTest would start the very subsystem that has to
// be absent here.
TEST(EventPumpHeadlessTest, NothingToPumpWithoutSdl) {
  // If something else in the process has SDL events running, the queue may hold real events and
  // the check would mean nothing, so it is skipped.
  if (SDL_WasInit(SDL_INIT_EVENTS)) GTEST_SKIP() << "SDL events are running in this process";
  PumpResult r = Input::PumpEvents();
  EXPECT_FALSE(r.quit);
  EXPECT_FALSE(r.resized);
}
