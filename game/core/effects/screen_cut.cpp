/*
 * Checks for the P key every frame and, when it goes down, builds a path from the current time and
 * hands it to the capture.
 */
#include "game/core/effects/screen_cut.h"

#include <string>
#include <system_error>

#include "engine/base/log.h"
#include "engine/input/input.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/device_clock.h"
#include "engine/render/capture/screen_capture.h"

namespace hl {

std::filesystem::path ScreenCut::NextScreenshotPath() {
  const std::filesystem::path folder = DataFolder::Parent() / "ScreenShot";
  std::error_code ec;
  // The error_code overload reports a failure without throwing, so it is logged and the path is
  // returned all the same.
  std::filesystem::create_directories(folder, ec);
  if (ec) Log::Error("ScreenCut: cannot create " + folder.string() + ": " + ec.message());
  return folder / (std::to_string(DeviceClock::LocalTicks()) + ".png");
}

void ScreenCut::Update() {
  if (!Input::GetKeyDown(KeyCode::P)) return;
  const std::filesystem::path file = NextScreenshotPath();
  Log::Info("ScreenImage=" + file.string());
  ScreenCapture::CaptureScreenshot(file.string());
}

}  // namespace hl
