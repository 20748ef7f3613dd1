/*
 * Folds focus, minimising and background into one paused state and announces its changes. SDL
 * events and direct calls go through the same setters, each of which stores its flag and lets
 * Refresh decide whether subscribers hear of it. Quitting is a separate latch that holds until
 * Reset.
 */
#include "engine/platform/app_events.h"

#include <SDL.h>

namespace hl {

void AppEvents::HandleSdlEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST: SetFocused(false); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: SetFocused(true); break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: SetMinimised(true); break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN: SetMinimised(false); break;
        default: break;
      }
      break;
    case SDL_APP_WILLENTERBACKGROUND: SetInBackground(true); break;
    case SDL_APP_DIDENTERFOREGROUND: SetInBackground(false); break;
    case SDL_QUIT:
    case SDL_APP_TERMINATING: RaiseQuit(); break;
    default: break;
  }
}

void AppEvents::SetFocused(bool focused) {
  focused_ = focused;
  Refresh();
}
void AppEvents::SetMinimised(bool minimised) {
  minimised_ = minimised;
  Refresh();
}
void AppEvents::SetInBackground(bool background) {
  background_ = background;
  Refresh();
}

// Losing focus and then minimising raises pause(true) once; regaining focus while still minimised
// raises nothing. The new state is stored before Invoke, so a subscriber that asks Paused() gets
// the new answer.
void AppEvents::Refresh() {
  const bool paused = !focused_ || minimised_ || background_;
  if (paused == paused_) return;
  paused_ = paused;
  pause.Invoke(paused);
}

void AppEvents::RaiseQuit() {
  if (quitRaised_) return;
  quitRaised_ = true;
  quit.Invoke();
}

bool AppEvents::Paused() { return paused_; }
bool AppEvents::QuitRaised() { return quitRaised_; }

// Goes round Refresh, so a paused app becomes unpaused without pause(false) being raised.
void AppEvents::Reset() {
  focused_ = true;
  minimised_ = background_ = paused_ = quitRaised_ = false;
}

}  // namespace hl
