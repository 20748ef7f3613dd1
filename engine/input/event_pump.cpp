// Input::PumpEvents: the SDL event loop of one frame.
#include <SDL2/SDL.h>

#include "engine/input/input.h"

namespace hl {

PumpResult Input::PumpEvents(const std::function<void(const SDL_Event&)>& otherEvents) {
  PumpResult out;
  if (SDL_WasInit(SDL_INIT_EVENTS) == 0) return out;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (HandleEvent(e)) continue;
    if (otherEvents) otherEvents(e);
    switch (e.type) {
      case SDL_QUIT:
      case SDL_APP_TERMINATING:
        out.quit = true;
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        ReleaseAll();  // the matching releases will never arrive
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_FOCUS_LOST:
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_HIDDEN:
            ReleaseAll();  // the matching releases will go to another window
            break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            out.resized = true;
            out.width = e.window.data1;
            out.height = e.window.data2;
            break;
          case SDL_WINDOWEVENT_CLOSE:
            out.quit = true;
            break;
          default:
            break;
        }
        break;
      default:
        break;
    }
  }
  return out;
}

}  // namespace hl
