// Input::PumpEvents: the SDL event loop of one frame.
#include <SDL2/SDL.h>

#include <array>

#include "engine/input/input.h"

namespace hl {
namespace {

// The part of the input a change is made of, to tell what an event changed.
struct Seen {
  bool held = false;
  Vector2 position{};
  std::array<bool, static_cast<size_t>(KeyCode::Count)> keys{};
  static Seen Now() {
    Seen s{Input::GetMouseButton(0), Input::mousePosition(), {}};
    for (size_t k = 1; k < s.keys.size(); ++k) s.keys[k] = Input::GetKey(static_cast<KeyCode>(k));
    return s;
  }
  void NoteChanges(const Seen& after, std::vector<InputChange>& out) const {
    if (after.held != held || after.position != position)
      out.push_back({InputChange::Kind::Pointer, after.held, after.position, KeyCode::None});
    for (size_t k = 1; k < keys.size(); ++k)
      if (after.keys[k] != keys[k]) out.push_back({InputChange::Kind::Key, after.keys[k], {}, static_cast<KeyCode>(k)});
  }
};

}  // namespace

PumpResult Input::PumpEvents(const std::function<void(const SDL_Event&)>& otherEvents) {
  PumpResult out;
  if (SDL_WasInit(SDL_INIT_EVENTS) == 0) return out;
  SDL_Event e;
  Seen before = Seen::Now();
  while (SDL_PollEvent(&e)) {
    struct NoteAfter {  // whatever the event did to the input, in the order it happened
      Seen& before;
      std::vector<InputChange>& out;
      ~NoteAfter() {
        Seen after = Seen::Now();
        before.NoteChanges(after, out);
        before = after;
      }
    } note{before, out.changes};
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
