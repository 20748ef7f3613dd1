#include "engine/input/event_pump.h"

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

void Update(std::vector<AppEvent>& out) {
  Focus& f = F();
  bool paused = !f.focused || f.minimized || f.backgrounded;
  if (paused == f.paused) return;
  f.paused = paused;
  out.push_back({paused ? AppEventType::Pause : AppEventType::Resume});
}

}  // namespace

std::vector<AppEvent> PumpEvents() {
  std::vector<AppEvent> out;
  if (SDL_WasInit(SDL_INIT_EVENTS) == 0) return out;
  Focus& f = F();
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (Input::HandleEvent(e)) continue;
    switch (e.type) {
      case SDL_QUIT:
      case SDL_APP_TERMINATING:
        out.push_back({AppEventType::Quit});
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        f.backgrounded = true;
        Update(out);
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        f.backgrounded = false;
        Update(out);
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_FOCUS_LOST:
            f.focused = false;
            Input::ReleaseAll();
            Update(out);
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            f.focused = true;
            Update(out);
            break;
          case SDL_WINDOWEVENT_MINIMIZED:
            f.minimized = true;
            Input::ReleaseAll();
            Update(out);
            break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_MAXIMIZED:
            f.minimized = false;
            Update(out);
            break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            out.push_back({AppEventType::Resized, e.window.data1, e.window.data2});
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
