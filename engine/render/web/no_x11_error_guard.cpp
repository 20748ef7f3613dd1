// The browser has no X server: nothing to guard. The canvas outlives the game (it belongs to
// the page), so neither the window nor a connection is ever lost under us.
#include <SDL2/SDL.h>

#include "engine/render/gl/x11_error_guard.h"

namespace hl::x11 {

void GuardWindowErrors() {}
void GuardConnection(SDL_Window*) {}
bool WindowLost() { return false; }
bool ConnectionLost() { return false; }
void DestroyWindow(SDL_Window* window) { SDL_DestroyWindow(window); }
void ClearWindowLost() {}

}  // namespace hl::x11
