// Input::PumpEvents: the SDL event loop of one frame.
#include <SDL2/SDL.h>

#include "engine/input/input.h"

namespace hl {
namespace {

struct Focus {
  bool focused = true;
  bool minimized = false;
  bool backgrounded = false;
  bool paused = false;
};

Focus& F() {
  static Focus f;
  return f;
}

void Refresh(PumpResult& out) {
  Focus& f = F();
  bool paused = !f.focused || f.minimized || f.backgrounded;
  if (paused == f.paused) return;
  f.paused = paused;
  out.events.push_back({paused ? AppEventType::Pause : AppEventType::Resume});
}

}  // namespace

PumpResult Input::PumpEvents(const std::function<void(const SDL_Event&)>& otherEvents) {
  PumpResult out;
  Focus& f = F();
  out.paused = f.paused;
  if (SDL_WasInit(SDL_INIT_EVENTS) == 0) return out;
  bool pausedBefore = f.paused;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (HandleEvent(e)) continue;
    if (otherEvents) otherEvents(e);
    switch (e.type) {
      case SDL_QUIT:
      case SDL_APP_TERMINATING:
        out.quit = true;
        out.events.push_back({AppEventType::Quit});
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        f.backgrounded = true;
        ReleaseAll();
        Refresh(out);
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        f.backgrounded = false;
        Refresh(out);
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_FOCUS_LOST:
            f.focused = false;
            ReleaseAll();  // the matching releases will go to another window
            Refresh(out);
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            f.focused = true;
            Refresh(out);
            break;
          case SDL_WINDOWEVENT_MINIMIZED:
            f.minimized = true;
            ReleaseAll();
            Refresh(out);
            break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_MAXIMIZED:
            f.minimized = false;
            Refresh(out);
            break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            out.resized = true;
            out.width = e.window.data1;
            out.height = e.window.data2;
            out.events.push_back({AppEventType::Resized, e.window.data1, e.window.data2});
            break;
          case SDL_WINDOWEVENT_CLOSE:
            out.quit = true;
            out.events.push_back({AppEventType::Quit});
            break;
          default:
            break;
        }
        break;
      default:
        break;
    }
  }
  out.paused = f.paused;
  out.pauseChanged = f.paused != pausedBefore;
  return out;
}

}  // namespace hl
