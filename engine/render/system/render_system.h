#pragma once
// RenderSystem: draws one frame of the loaded scenes. Renderers, cameras and lights register
// themselves while enabled on active objects; each frame Render() records every registered
// renderer for each camera (CPU only), sorts the queue, hands it to the backend, then draws the
// overlay. With the null backend (the default, and what headless runs use) the recording,
// sorting and draw-call counting still happen, so the CPU cost and the counts are the same.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/queue/render_backend.h"

namespace hl {

class Renderer;
class Camera;

// Something drawn into a texture of its own every frame before the overlay (a 3D model shown
// inside a widget). RenderSystem asks each registered view after the overlay painters ran, so
// a view can follow the layout of the same frame.
class OffscreenView {
 public:
  virtual ~OffscreenView() = default;
  // Fills the pass and the queue and names the render-target texture; false skips this frame
  // (nothing to show, or out of sight).
  virtual bool RecordOffscreen(CameraPass& pass, RenderQueue& queue, TexturePtr& target) = 0;
};
class Light;
class Window;

class RenderSystem {
 public:
  // Draws into `window`'s GL context from now on. False (the null backend stays) with a reason
  // when the GL resources cannot be made.
  static bool UseWindow(Window& window, std::string* error = nullptr);
  static void UseNullBackend();
  static bool hasGpu();
  static RenderBackend& backend();

  // Records and draws one frame; afterwards the overlay is cleared. Does not present: the app
  // calls Window::Present().
  static void Render();

  // Draw calls of the last frame: recorded draws of every camera and offscreen view plus overlay
  // batches.
  static int lastFrameDrawCalls();
  static int lastFrameOverlayBatches();

  // Registrations (components call these from OnEnable / OnDisable).
  static void Register(Renderer& r);
  static void Unregister(Renderer& r);
  static void Register(Camera& c);
  static void Unregister(Camera& c);
  static void Register(Light& l);
  static void Unregister(Light& l);
  static void Register(OffscreenView& v);
  static void Unregister(OffscreenView& v);
  // Offscreen views drawn by the last frame.
  static int lastFrameOffscreenViews();
  static size_t rendererCount();
  static const std::vector<Camera*>& cameras();  // registration order
  static const std::vector<Light*>& lights();

  // The window is going away: drop its GL backend while its context still exists.
  static void WindowClosing(Window& window);

  // AppLifecycle::graphicsLost / graphicsRestored (subscribed by UseWindow): the context and
  // every GPU object in it are gone; then a context is back (made here if the window has none)
  // and everything is rebuilt as it is drawn, so the next frame looks as it would have.
  static void GraphicsLost();
  static void GraphicsRestored();
};

}  // namespace hl
