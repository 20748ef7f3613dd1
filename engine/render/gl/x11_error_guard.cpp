#include "engine/render/gl/x11_error_guard.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>

#include <cstring>

namespace hl::x11 {
namespace {
bool installed = false;
bool lost = false;

bool connectionLost = false;

int OnXError(Display*, XErrorEvent* e) {
  if (e->error_code == BadWindow || e->error_code == BadDrawable) lost = true;
  return 0;  // handled: carry on, the main loop notices and quits
}

// The connection itself went (the server dropped this client, e.g. xdotool windowkill, or the
// server ended). Xlib would print and exit with status 1; here the window reads as lost and
// the main loop quits cleanly. Every later call on the dead connection lands here again.
int OnXIOError(Display*) {
  lost = connectionLost = true;
  return 0;
}
void AfterXIOError(Display*, void*) {}  // returning keeps the process; the connection stays dead
}  // namespace

void GuardWindowErrors() {
  if (installed) return;
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::strcmp(driver, "x11") != 0) return;
  XSetErrorHandler(OnXError);
  XSetIOErrorHandler(OnXIOError);
  installed = true;
}

void GuardConnection(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (installed && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11)
    XSetIOErrorExitHandler(info.info.x11.display, AfterXIOError, nullptr);
}

bool WindowLost() { return lost; }
bool ConnectionLost() { return connectionLost; }

void DestroyWindow(SDL_Window* window) {
  Display* display = nullptr;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (installed && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) display = info.info.x11.display;
  SDL_DestroyWindow(window);
  if (display && !connectionLost) XSync(display, False);
}
void ClearWindowLost() { lost = false; }

}  // namespace hl::x11
