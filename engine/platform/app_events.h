#pragma once
// AppEvents: the app's lifecycle as the game sees it. The main loop feeds it the window and app
// events from its input pump; it raises `pause` only when the paused state changes, and `quit`
// once.
#include "engine/events/event.h"

union SDL_Event;

namespace hl {

class AppEvents {
 public:
  // true when the app goes to the background (window loses focus or is minimised, or the phone
  // sends the app away); false when it is back.
  static inline Event<bool> pause;
  static inline Event<> quit;

  // Feeds one SDL event: focus lost / gained, minimised / restored, app background / foreground,
  // quit. Other events are ignored.
  static void HandleSdlEvent(const SDL_Event& event);

  // The same changes by hand (headless runs, tests).
  static void SetFocused(bool focused);
  static void SetMinimised(bool minimised);
  static void SetInBackground(bool background);
  static void RaiseQuit();

  static bool Paused();
  static bool QuitRaised();
  // Tests: focused, shown, not quitting; subscribers are kept.
  static void Reset();

 private:
  static void Refresh();
  static inline bool focused_ = true;
  static inline bool minimised_ = false;
  static inline bool background_ = false;
  static inline bool paused_ = false;
  static inline bool quitRaised_ = false;
};

}  // namespace hl
