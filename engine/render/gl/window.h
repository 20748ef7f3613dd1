#pragma once
// Window: the one SDL window with its OpenGL ES 3.0 context. Portrait by default (half of a
// 1080×2248 phone screen). A hidden window renders off-screen for tests and screenshots.
//
// Create() fails cleanly (null plus a one-line reason) when there is no display, when SDL's
// video cannot start, or when no ES 3.0 context can be made; it never exits the process.
#include <memory>
#include <string>

struct SDL_Window;

namespace hl {

struct WindowOptions {
  std::string title = "Hazard Lane";
  int width = 540;
  int height = 1124;
  bool resizable = true;
  bool fullscreen = false;
  // Never shown: for off-screen rendering (tests, --screenshot in runs without a visible window).
  bool hidden = false;
  bool vsync = true;
  // Accept SDL's display-less drivers ("offscreen"): only meaningful with `hidden`. Off by
  // default so that "no display" is reported as such.
  bool allowDisplayless = false;
};

class Window {
 public:
  static std::unique_ptr<Window> Create(const WindowOptions& options, std::string* error = nullptr);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // The live window, if any (there is at most one).
  static Window* Current();
  // Called while the GL context is still current, just before it goes: the renderer that draws
  // into this window lets its GPU objects go (set by the render system when it takes a window).
  static void SetBeforeContextLost(void (*hook)(Window&));

  // Size of the GL drawable in pixels (what the renderer and the overlay use).
  int drawableWidth() const;
  int drawableHeight() const;
  bool hidden() const { return hidden_; }
  void SetTitle(const std::string& title);
  void SetFullscreen(bool fullscreen);
  // Shows the finished frame (a swap; a no-op for hidden windows, which are read back instead).
  void Present();
  // The window was destroyed from outside (another program, the session ending): nothing more
  // can be shown and the app should quit.
  bool lost() const;
  // Lost with the display's whole connection (the X server dropped us or ended).
  bool connectionLost() const;
  // Whether presenting waits for the display's vertical blank.
  bool vsync() const { return vsync_; }
  // The display's refresh interval in seconds (1/60 when the display does not say).
  double refreshInterval() const;
  // Makes this window's context current on the calling (main) thread.
  void MakeCurrent();

  // The context is gone with every GL object in it, as when a phone's system takes it from an
  // app in the background (here: deleted at once, for trying that). Nothing is freed first.
  void DropContext();
  // A new context for the same window, current on this thread. False with a reason.
  bool RestoreContext(std::string* error = nullptr);
  bool hasContext() const { return context_ != nullptr; }

  SDL_Window* sdlWindow() const { return window_; }
  // "llvmpipe (...)" and the like, for logs.
  const std::string& rendererName() const { return rendererName_; }

 private:
  Window() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool hidden_ = false;
  bool vsync_ = false;
  std::string rendererName_;
};

}  // namespace hl
