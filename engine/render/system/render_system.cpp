#include "engine/render/system/render_system.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/platform/app_lifecycle.h"
#include "engine/render/system/camera.h"
#include "engine/render/gl/gl_render_backend.h"
#include "engine/render/system/light.h"
#include "engine/render/queue/null_render_backend.h"
#include "engine/render/overlay/overlay.h"
#include "engine/render/system/renderer.h"
#include "engine/render/queue/screen.h"
#include "engine/render/gl/window.h"
#include "engine/scene/game_object.h"

namespace hl {
namespace {

struct State {
  std::unique_ptr<RenderBackend> backend = std::make_unique<NullRenderBackend>();
  Window* window = nullptr;  // the GL backend's window
  Window* lostWindow = nullptr;  // the window whose context went away, until it is back
  std::vector<Renderer*> renderers;
  std::vector<Camera*> cameras;
  std::vector<Light*> lights;
  std::vector<OffscreenView*> offscreenViews;
  int offscreenDrawn = 0;
  RenderQueue queue;
  int drawCalls = 0;
  int overlayBatches = 0;
};

// Never destroyed: a window closed during static destruction still finds the state it tells.
State& S() {
  static State* s = new State;
  return *s;
}

template <class T>
void RemoveOrdered(std::vector<T*>& list, T* item) {
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

PassLighting Lighting() {
  PassLighting l;
  // Shader time wraps once an hour so that float precision never makes the waves stutter.
  l.time = static_cast<float>(std::fmod(Time::timeAsDouble(), 3600.0));
  if (Light* light = Light::main()) {
    l.toLight = -light->transform().forward();
    l.lightColor = Color(light->color.r * light->intensity, light->color.g * light->intensity,
                         light->color.b * light->intensity, 1);
    l.ambient = light->ambientColor;
  } else {
    l.toLight = Math::Normalize(Vector3(0.3f, 1.0f, -0.5f));
  }
  return l;
}

RenderView MakeView(const Camera& cam, int width, int height) {
  RenderView v;
  const Transform& t = cam.transform();
  v.position = t.position();
  v.forward = t.forward();
  v.right = t.right();
  v.up = t.up();
  v.view = cam.worldToCameraMatrix();
  v.projection = cam.projectionMatrix();
  v.viewProjection = v.projection * v.view;
  v.width = width;
  v.height = height;
  return v;
}

}  // namespace

bool RenderSystem::UseWindow(Window& window, std::string* error) {
  static const bool followsTheContext = [] {
    AppLifecycle::graphicsLost.Add([] { GraphicsLost(); });
    AppLifecycle::graphicsRestored.Add([] { GraphicsRestored(); });
    return true;
  }();
  (void)followsTheContext;
  std::string why;
  auto backend = GlRenderBackend::Create(window, why);
  if (!backend) {
    if (error) *error = why;
    return false;
  }
  S().backend = std::move(backend);
  S().window = &window;
  Window::SetBeforeContextLost(&RenderSystem::WindowClosing);
  // The screen's size is known from now on, not only from the first drawn frame (layouts made
  // while the first scene loads read it).
  Screen::SetSize(window.drawableWidth(), window.drawableHeight());
  return true;
}

void RenderSystem::UseNullBackend() {
  S().backend = std::make_unique<NullRenderBackend>();
  S().window = nullptr;
}

bool RenderSystem::hasGpu() { return S().backend->hasGpu(); }
RenderBackend& RenderSystem::backend() { return *S().backend; }

void RenderSystem::WindowClosing(Window& window) {
  if (S().window == &window) UseNullBackend();
  if (S().lostWindow == &window) S().lostWindow = nullptr;
}

void RenderSystem::GraphicsLost() {
  State& s = S();
  if (!s.window) return;
  // Until the context is back the frames are recorded as headless ones are, and not drawn.
  s.backend->AbandonGpuObjects();
  s.lostWindow = s.window;
  UseNullBackend();
}

void RenderSystem::GraphicsRestored() {
  State& s = S();
  Window* window = std::exchange(s.lostWindow, nullptr);
  if (!window) return;
  std::string why;
  // A fresh backend on the new context: its cache uploads each mesh, picture and shader again
  // from the CPU side the first time it is drawn.
  if ((!window->hasContext() && !window->RestoreContext(&why)) || !UseWindow(*window, &why))
    Log::Error("the GL context came back unusable (" + why + "); nothing more is drawn");
}

void RenderSystem::Render() {
  State& s = S();
  int width = 1, height = 1;
  // The backend sets the screen from its window (the play area inside it) and gives its size.
  s.backend->BeginFrame(width, height);

  int calls = 0;
  std::vector<Camera*> cams = Camera::allCameras();
  if (cams.empty()) s.backend->Clear(Color::Black());
  PassLighting lighting = Lighting();
  for (Camera* cam : cams) {
    CameraPass pass;
    pass.view = MakeView(*cam, width, height);
    pass.clearFlags = cam->clearFlags;
    pass.clearColor = cam->backgroundColor;
    pass.lighting = lighting;
    s.queue.Clear();
    // Index loop: recording never registers renderers, but stay safe if one does.
    for (size_t i = 0; i < s.renderers.size(); ++i) s.renderers[i]->Record(s.queue, pass.view);
    s.queue.Sort();
    calls += s.queue.drawCalls();
    s.backend->DrawPass(pass, s.queue);
  }

  Overlay::RunPainters();
  s.offscreenDrawn = 0;
  for (size_t i = 0; i < s.offscreenViews.size(); ++i) {
    CameraPass pass;
    pass.lighting = lighting;
    TexturePtr target;
    s.queue.Clear();
    if (!s.offscreenViews[i]->RecordOffscreen(pass, s.queue, target) || !target) continue;
    s.queue.Sort();
    calls += s.queue.drawCalls();
    ++s.offscreenDrawn;
    s.backend->DrawPassToTexture(target, pass, s.queue);
  }
  const OverlayList& overlay = Overlay::list();
  s.overlayBatches = static_cast<int>(overlay.batches.size());
  calls += s.overlayBatches;
  s.backend->DrawOverlay(overlay);
  Overlay::EndFrame();

  s.backend->EndFrame();
  s.drawCalls = calls;
}

int RenderSystem::lastFrameDrawCalls() { return S().drawCalls; }
int RenderSystem::lastFrameOverlayBatches() { return S().overlayBatches; }

void RenderSystem::Register(Renderer& r) {
  if (r.slot_ >= 0) return;
  r.slot_ = static_cast<int>(S().renderers.size());
  S().renderers.push_back(&r);
}

void RenderSystem::Unregister(Renderer& r) {
  if (r.slot_ < 0) return;
  auto& list = S().renderers;
  Renderer* last = list.back();
  list[r.slot_] = last;
  last->slot_ = r.slot_;
  list.pop_back();
  r.slot_ = -1;
}

void RenderSystem::Register(Camera& c) {
  auto& list = S().cameras;
  if (std::find(list.begin(), list.end(), &c) == list.end()) list.push_back(&c);
}
void RenderSystem::Unregister(Camera& c) { RemoveOrdered(S().cameras, &c); }
void RenderSystem::Register(Light& l) {
  auto& list = S().lights;
  if (std::find(list.begin(), list.end(), &l) == list.end()) list.push_back(&l);
}
void RenderSystem::Unregister(Light& l) { RemoveOrdered(S().lights, &l); }
void RenderSystem::Register(OffscreenView& v) {
  auto& list = S().offscreenViews;
  if (std::find(list.begin(), list.end(), &v) == list.end()) list.push_back(&v);
}
void RenderSystem::Unregister(OffscreenView& v) { RemoveOrdered(S().offscreenViews, &v); }
int RenderSystem::lastFrameOffscreenViews() { return S().offscreenDrawn; }

size_t RenderSystem::rendererCount() { return S().renderers.size(); }
const std::vector<Camera*>& RenderSystem::cameras() { return S().cameras; }
const std::vector<Light*>& RenderSystem::lights() { return S().lights; }

}  // namespace hl
