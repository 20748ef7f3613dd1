/*
 * Reads the last frame back from the render backend, forces it opaque and writes it as an RGBA
 * PNG. The overload without an error argument calls the other one and logs its message as a
 * warning.
 */
#include "engine/render/capture/screenshot.h"

#include <vector>

#include <stb_image_write.h>

#include "engine/base/log.h"
#include "engine/render/system/render_system.h"

namespace hl {

bool CaptureScreenshot(const std::filesystem::path& png, std::string& error) {
  int w = 0, h = 0;
  std::vector<uint8_t> rgba;
  std::string why;
  if (!RenderSystem::backend().ReadFrame(w, h, rgba, why)) {
    error = png.string() + ": no screenshot: " + why;
    return false;
  }
  // A screenshot is opaque, whatever alpha the frame's blending left behind.
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  // The last argument is the row stride in bytes: ReadFrame's rows are taken as tightly packed,
  // four bytes a pixel.
  if (!stbi_write_png(png.string().c_str(), w, h, 4, rgba.data(), w * 4)) {
    error = png.string() + ": cannot write the PNG file";
    return false;
  }
  return true;
}

bool CaptureScreenshot(const std::filesystem::path& png) {
  std::string error;
  if (CaptureScreenshot(png, error)) return true;
  Log::Warning(error);
  return false;
}

}  // namespace hl
