#pragma once
// ScreenCapture: the screenshot call in the form game code spells it
// (ScreenCapture::CaptureScreenshot(path)); the same as CaptureScreenshot in screenshot.h.
#include <filesystem>

#include "engine/render/capture/screenshot.h"

namespace hl {

class ScreenCapture {
 public:
  static bool CaptureScreenshot(const std::filesystem::path& png) { return hl::CaptureScreenshot(png); }
};

}  // namespace hl
