#include "engine/render/gl/x11_error_guard.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>

#include <cstring>

namespace hl::x11 {
namespace {
bool installed = false;
bool lost = false;

int OnXError(Display*, XErrorEvent* e) {
  if (e->error_code == BadWindow || e->error_code == BadDrawable) lost = true;
  return 0;  // handled: carry on, the main loop notices and quits
}
}  // namespace

void GuardWindowErrors() {
  if (installed) return;
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::strcmp(driver, "x11") != 0) return;
  XSetErrorHandler(OnXError);
  installed = true;
}

bool WindowLost() { return lost; }

void DestroyWindow(SDL_Window* window) {
  Display* display = nullptr;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (installed && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) display = info.info.x11.display;
  SDL_DestroyWindow(window);
  if (display) XSync(display, False);
}
void ClearWindowLost() { lost = false; }

}  // namespace hl::x11
