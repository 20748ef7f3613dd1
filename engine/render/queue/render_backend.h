#pragma once
// RenderBackend: what turns recorded frames into pixels. The GL ES backend draws into the
// window's context; the null backend (headless runs, tests without a display) draws nothing.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/render/queue/camera_clear_flags.h"
#include "engine/render/queue/overlay_list.h"
#include "engine/render/queue/render_queue.h"
#include "engine/render/materials/texture.h"

namespace hl {

// Light and time for one camera pass.
struct PassLighting {
  Vector3 toLight{0, 1, 0};       // unit vector towards the light
  Color lightColor = Color::White();  // colour × intensity
  Color ambient{0.4f, 0.4f, 0.4f, 1};
  float time = 0;
};

struct CameraPass {
  RenderView view;
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  Color clearColor = Color::Black();
  PassLighting lighting;
};

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual bool hasGpu() const = 0;
  // Starts a frame; reports the target size in pixels (may change between frames).
  virtual void BeginFrame(int& width, int& height) = 0;
  // Clears the whole target (used when no camera draws).
  virtual void Clear(const Color& color) = 0;
  virtual void DrawPass(const CameraPass& pass, const RenderQueue& queue) = 0;
  virtual void DrawOverlay(const OverlayList& overlay) = 0;
  // Draws a pass into `target` (a texture marked renderTarget) instead of the frame, then goes
  // back to the frame. Backends without a GPU draw nothing.
  virtual void DrawPassToTexture(const TexturePtr& target, const CameraPass& pass, const RenderQueue& queue) {
    (void)target, (void)pass, (void)queue;
  }
  // The context died with the GPU objects in it: forget them without freeing (there is nothing
  // left to free). The backend is not drawn with again.
  virtual void AbandonGpuObjects() {}
  // Finishes the frame (the GL backend copies it to the window, ready for Window::Present).
  virtual void EndFrame() = 0;
  // The last finished frame, top row first, RGBA8. False with a reason when there is none.
  virtual bool ReadFrame(int& width, int& height, std::vector<uint8_t>& rgba, std::string& error) = 0;
};

}  // namespace hl
