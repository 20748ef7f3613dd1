// The browser has no X server: nothing to guard. The canvas outlives the game (it belongs to
// the page), so the window is never lost under us.
#include <SDL2/SDL.h>

#include "engine/render/gl/x11_error_guard.h"

namespace hl::x11 {

void GuardWindowErrors() {}
bool WindowLost() { return false; }
void DestroyWindow(SDL_Window* window) { SDL_DestroyWindow(window); }
void ClearWindowLost() {}

}  // namespace hl::x11
