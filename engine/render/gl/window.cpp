#include "engine/render/gl/window.h"

#include <SDL2/SDL.h>
#include <dlfcn.h>
#if defined(__SANITIZE_ADDRESS__)
#include <link.h>
#endif

#include <cstdlib>
#include <cstring>

#include "engine/base/log.h"
#include "engine/render/gl/gl.h"
#include "engine/render/gl/x11_error_guard.h"

namespace hl {
namespace {
Window* current = nullptr;
void (*beforeContextLost)(Window&) = nullptr;

bool IsDisplayless(const char* driver) {
  return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

bool Fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return false;
}

// Sanitizer builds only: the GL driver SDL loads is unloaded again when the window goes, and
// LeakSanitizer then sees the driver's own lasting allocations with no library to name them
// by, so the system-library suppressions cannot match. Keeping the driver mapped until exit
// lets them match; release builds unload as usual.
void KeepGlDriverForLeakChecks() {
#if defined(__SANITIZE_ADDRESS__)
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) {
        const char* name = info->dlpi_name;
        if (name && (std::strstr(name, "_dri.so") || std::strstr(name, "libgallium") || std::strstr(name, "GLX_mesa") ||
                     std::strstr(name, "EGL_mesa")))
          dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        return 0;
      },
      nullptr);
#endif
}
}  // namespace

std::unique_ptr<Window> Window::Create(const WindowOptions& options, std::string* error) {
  if (current) {
    Fail(error, "a window is already open");
    return nullptr;
  }
  // Touch and mouse stay separate event streams; the input module merges them itself.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Fail(error, std::string("no display (SDL video did not start: ") + SDL_GetError() + ")");
    return nullptr;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  if (IsDisplayless(driver) && !(options.hidden && options.allowDisplayless)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    Fail(error, std::string("no display (SDL chose its \"") + driver + "\" video driver)");
    return nullptr;
  }

  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  // The scene is drawn into the backend's own frame buffer (with its depth) and copied to the
  // window: the window's buffers need colour only, a screen-sized depth buffer less.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

  Uint32 flags = SDL_WINDOW_OPENGL;
  if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
  else flags |= SDL_WINDOW_SHOWN;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
#if defined(__EMSCRIPTEN__)
  // The page's style sizes the canvas (the whole page); a resizable SDL window takes that size
  // and follows its resizes and rotation (a wide page gets the UI's portrait pillarbox).
  flags |= SDL_WINDOW_RESIZABLE;
#endif
  if (options.fullscreen && !options.hidden) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  int w = options.width > 0 ? options.width : 540;
  int h = options.height > 0 ? options.height : 1124;

  std::unique_ptr<Window> win(new Window());
  win->hidden_ = options.hidden;
  win->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!win->window_) {
    Fail(error, std::string("cannot open a window: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  win->context_ = SDL_GL_CreateContext(win->window_);
  if (!win->context_) {
    Fail(error, std::string("cannot create an OpenGL ES 3.0 context: ") + SDL_GetError());
    SDL_DestroyWindow(win->window_);
    win->window_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_GL_MakeCurrent(win->window_, win->context_);
  KeepGlDriverForLeakChecks();
  // A hidden window is never presented, so it must not wait for a vertical blank.
  int interval = options.vsync && !options.hidden ? 1 : 0;
  if (SDL_GL_SetSwapInterval(interval) != 0 && interval != 0)
    Log::Info(std::string("Window: vsync unavailable (") + SDL_GetError() + ")");
  const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  win->rendererName_ = std::string(renderer ? renderer : "?") + " / " + (version ? version : "?");
  win->vsync_ = interval != 0 && SDL_GL_GetSwapInterval() != 0;
  x11::ClearWindowLost();
  x11::GuardWindowErrors();
  x11::GuardConnection(win->window_);
  current = win.get();
  return win;
}

Window::~Window() {
  if (x11::ConnectionLost()) {
    // Nothing can be said to a server that is gone (SDL would wait for its answer for ever):
    // the window, its context and the connection go with the process.
    if (current == this) current = nullptr;
    return;
  }
  // GL objects go first, while the context is still there.
  if (context_) {
    SDL_GL_MakeCurrent(window_, context_);
    if (beforeContextLost) beforeContextLost(*this);
    SDL_GL_DeleteContext(context_);
  }
  if (window_) x11::DestroyWindow(window_);
  if (current == this) current = nullptr;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Window* Window::Current() { return current; }
void Window::SetBeforeContextLost(void (*hook)(Window&)) { beforeContextLost = hook; }

int Window::drawableWidth() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return w;
}

int Window::drawableHeight() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return h;
}

void Window::SetTitle(const std::string& title) { SDL_SetWindowTitle(window_, title.c_str()); }

void Window::SetFullscreen(bool fullscreen) {
  SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void Window::Present() {
  if (!hidden_ && !lost()) SDL_GL_SwapWindow(window_);
}

bool Window::lost() const { return x11::WindowLost(); }
bool Window::connectionLost() const { return x11::ConnectionLost(); }

double Window::refreshInterval() const {
  SDL_DisplayMode mode{};
  if (SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0) return 1.0 / mode.refresh_rate;
  return 1.0 / 60.0;
}

void Window::MakeCurrent() { SDL_GL_MakeCurrent(window_, context_); }

void Window::DropContext() {
  if (!context_) return;
  SDL_GL_MakeCurrent(window_, nullptr);
  SDL_GL_DeleteContext(context_);
  context_ = nullptr;
}

bool Window::RestoreContext(std::string* error) {
  if (context_) return true;
  // The attributes Create() set still stand: the same kind of ES 3.0 context.
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) return Fail(error, std::string("cannot create an OpenGL ES 3.0 context again: ") + SDL_GetError());
  SDL_GL_MakeCurrent(window_, context_);
  SDL_GL_SetSwapInterval(vsync_ ? 1 : 0);
  return true;
}

}  // namespace hl
