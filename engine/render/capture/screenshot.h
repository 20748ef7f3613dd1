#pragma once
// Screen capture: saves the last finished frame (window or off-screen) as a PNG. False, with one
// log line naming the file and the reason, when there is no frame (headless) or the file cannot
// be written; the folder must exist.
#include <filesystem>
#include <string>

namespace hl {

bool CaptureScreenshot(const std::filesystem::path& png);
bool CaptureScreenshot(const std::filesystem::path& png, std::string& error);

}  // namespace hl
