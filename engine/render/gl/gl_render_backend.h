#pragma once
// GlRenderBackend: draws with OpenGL ES 3.0 into an off-screen framebuffer the size of the
// window's drawable, then copies it to the window. The off-screen frame stays readable until the
// next frame begins, so a screenshot taken at any point of a frame shows the last finished one,
// for visible and hidden windows alike.
#include <memory>
#include <string>

#include "engine/render/gl/gl.h"
#include "engine/render/gl/gl_gpu_cache.h"
#include "engine/render/queue/render_backend.h"

namespace hl {

class Window;

class GlRenderBackend : public RenderBackend {
 public:
  // Null with a reason when the context is not usable.
  static std::unique_ptr<GlRenderBackend> Create(Window& window, std::string& error);
  ~GlRenderBackend() override;

  bool hasGpu() const override { return true; }
  void BeginFrame(int& width, int& height) override;
  void Clear(const Color& color) override;
  void DrawPass(const CameraPass& pass, const RenderQueue& queue) override;
  void DrawOverlay(const OverlayList& overlay) override;
  void DrawPassToTexture(const TexturePtr& target, const CameraPass& pass, const RenderQueue& queue) override;
  void AbandonGpuObjects() override;
  void EndFrame() override;
  bool ReadFrame(int& width, int& height, std::vector<uint8_t>& rgba, std::string& error) override;

 private:
  explicit GlRenderBackend(Window& window) : window_(window) {}
  bool MakeTarget(int width, int height);
  void FreeTarget();
  void UploadDynamic(const std::vector<DynamicVertex>& vertices, const std::vector<uint32_t>& indices);
  void CheckErrors(const char* where);

  Window& window_;
  GlGpuCache cache_;
  GLuint fbo_ = 0, colorRb_ = 0, depthRb_ = 0;
  int width_ = 0, height_ = 0;  // the play area (the frame buffer)
  int windowWidth_ = 0, windowHeight_ = 0, offsetX_ = 0;  // where it goes in the window
  GLuint dynVao_ = 0, dynVbo_ = 0, dynIbo_ = 0;
  bool frameReady_ = false;
  int64_t frames_ = 0;
  int reportedErrors_ = 0;
};

}  // namespace hl
