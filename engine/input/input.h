#pragma once
// Input: one primary pointer (the mouse, or the touches on a phone — any finger down holds it,
// and it sits where the first finger is) and the keyboard, as seen this frame.
//
// Edges ("down this frame", "up this frame") last from one BeginFrame() to the next; the app
// loop calls BeginFrame() after each logic step, so every edge is seen by exactly one step
// however many steps a rendered frame runs. A press and a release before one step give both
// edges and leave the pointer up.
//
// Positions are in pixels with the origin at the top-left, y down (the overlay's convention):
// window pixels, or the play area's when the window's events are mapped to it
// (SetWindowMapping; the app maps them to the pillarboxed play area of engine/render/queue/screen.h).
//
// Scripted input (headless runs, the bot, tests) goes through the same state and gives the same
// edges as real events.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/base/math.h"
#include "engine/input/key_code.h"

union SDL_Event;

namespace hl {

// One change of the input's state as the pump saw it: the primary pointer pressed, released or
// moved, or a key pressed or released. Applied again in order (a replay) it gives the same
// state and the same edges.
struct InputChange {
  enum class Kind : uint8_t { Pointer, Key };
  Kind kind = Kind::Pointer;
  bool down = false;     // pointer held / key down, after the change
  Vector2 position{};    // the pointer's position after the change
  KeyCode key = KeyCode::None;
  bool operator==(const InputChange&) const = default;
};

// What one pump of the event queue saw besides input. Pause, resume and quit belong to the
// app's lifecycle (engine/platform/app_lifecycle.h), which the app feeds with `otherEvents`.
struct PumpResult {
  bool quit = false;     // the window's close button or the system asked to quit
  bool resized = false;  // width × height: the window's latest size
  int width = 0;
  int height = 0;
  std::vector<InputChange> changes;  // the input's changes, in order
};

class Input {
 public:
  // Button 0 is the primary pointer (left mouse button or touch); 1 right, 2 middle.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static Vector2 mousePosition();
  // Fingers on the screen now (0 with a mouse).
  static int touchCount();

  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static bool anyKeyDown();

  // Maps the window's pointer positions before they are stored (null: kept as they come).
  static void SetWindowMapping(std::function<Vector2(Vector2)> windowToScreen);

  // Clears the edges: the app loop calls it once a logic step has seen them.
  static void BeginFrame();

  // Scripted input: the pointer held or not at `position` (a change of `held` makes an edge).
  static void SetScriptedPointer(bool held, Vector2 position);
  // A one-frame key tap: down (and held) this frame, up at the next BeginFrame().
  static void ScriptKeyDown(KeyCode key);
  // A key held down or let go (a change of state makes an edge).
  static void SetScriptedKey(KeyCode key, bool down);
  // One change as the pump reported it.
  static void Apply(const InputChange& change);

  // The SDL event pump: drains the queue once per frame, feeds input events to Input and hands
  // every other event to `otherEvents` (the app's lifecycle). Losing the focus, being minimised
  // or sent to the background lets go of everything held. Without SDL video running (headless)
  // there is nothing to pump.
  static PumpResult PumpEvents(const std::function<void(const SDL_Event&)>& otherEvents = {});

  // Feeds one SDL event (the pump does this). Returns whether it was an input event.
  static bool HandleEvent(const SDL_Event& event);

  // Lets go of every button, key and finger, with up edges (the window lost focus, so the
  // matching releases will never arrive).
  static void ReleaseAll();
  // Everything up, no edges, pointer at the origin (tests).
  static void Reset();
};

}  // namespace hl
