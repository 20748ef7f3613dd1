#pragma once
// NullRenderBackend: draws nothing; the frame size is Screen's. Headless runs and tests without
// a display use it; reading a frame back fails with a clear reason.
#include "engine/render/queue/render_backend.h"

namespace hl {

class NullRenderBackend : public RenderBackend {
 public:
  bool hasGpu() const override { return false; }
  void BeginFrame(int& width, int& height) override;
  void Clear(const Color&) override {}
  void DrawPass(const CameraPass&, const RenderQueue&) override {}
  void DrawOverlay(const OverlayList&) override {}
  void EndFrame() override {}
  bool ReadFrame(int& width, int& height, std::vector<uint8_t>& rgba, std::string& error) override;
};

}  // namespace hl
