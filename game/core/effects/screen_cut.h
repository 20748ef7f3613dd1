#pragma once
// ScreenCut: a developer tool. Pressing P saves a screenshot as a PNG in the "ScreenShot"
// folder beside the app's data folder, named by the local time in 100-ns ticks.
#include <filesystem>

#include "engine/scene/component.h"

namespace hl {

class ScreenCut : public Behaviour<ScreenCut> {
 public:
  // The file a screenshot taken now goes to (the folder is created if missing).
  static std::filesystem::path NextScreenshotPath();

 protected:
  void Update() override;
};

}  // namespace hl
