#pragma once
// The SDL event pump: drains the event queue once per frame, feeds input events to Input, and
// returns what the app must react to. Losing focus or being minimised is a pause, getting focus
// back (and being restored) a resume; each change is reported once. Without SDL video running
// (headless) there is nothing to pump and the result is empty.
#include <vector>

namespace hl {

enum class AppEventType { Quit, Pause, Resume, Resized };

struct AppEvent {
  AppEventType type;
  int width = 0;   // Resized: the window's new size in pixels
  int height = 0;
};

std::vector<AppEvent> PumpEvents();

}  // namespace hl
