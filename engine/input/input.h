#pragma once
// Input: one primary pointer (the mouse, or the touches on a phone — any finger down holds it,
// and it sits where the first finger is) and the keyboard, as seen this frame.
//
// Edges ("down this frame", "up this frame") last from one BeginFrame() to the next; the app
// calls BeginFrame() once per frame before pumping events. A press and a release inside one
// frame give both edges and leave the pointer up.
//
// Positions are in window pixels with the origin at the top-left, y down (the overlay's
// convention).
//
// Scripted input (headless runs, the bot, tests) goes through the same state and gives the same
// edges as real events.
#include <cstdint>

#include "engine/base/math.h"
#include "engine/input/key_code.h"

union SDL_Event;

namespace hl {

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

  // Starts a frame: clears the edges of the last one.
  static void BeginFrame();

  // Scripted input: the pointer held or not at `position` (a change of `held` makes an edge).
  static void SetScriptedPointer(bool held, Vector2 position);
  // A one-frame key tap: down (and held) this frame, up at the next BeginFrame().
  static void ScriptKeyDown(KeyCode key);

  // Feeds one SDL event (the event pump does this). Returns whether it was an input event.
  static bool HandleEvent(const SDL_Event& event);

  // Lets go of every button, key and finger, with up edges (the window lost focus, so the
  // matching releases will never arrive).
  static void ReleaseAll();
  // Everything up, no edges, pointer at the origin (tests).
  static void Reset();
};

}  // namespace hl
