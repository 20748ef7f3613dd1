/*
 * Reports Screen's play area as the frame size, and makes reading back fail with zeroed sizes, no
 * pixels and a reason.
 */
#include "engine/render/queue/null_render_backend.h"

#include "engine/render/queue/screen.h"

namespace hl {

void NullRenderBackend::BeginFrame(int& width, int& height) {
  width = Screen::width();
  height = Screen::height();
}

bool NullRenderBackend::ReadFrame(int& width, int& height, std::vector<uint8_t>& rgba, std::string& error) {
  width = height = 0;
  rgba.clear();
  error = "nothing is rendered without a window (headless run)";
  return false;
}

}  // namespace hl
