#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/render/system/render_system.h"
#include "engine/render/capture/screenshot.h"
#include "engine/render/gl/window.h"

using namespace hl;

// Runs in a fresh process (threadsafe death-test style) so that no SDL state of other tests
// leaks in and DISPLAY can be taken away.
TEST(WindowHeadlessTest, CreateFailsCleanlyWithoutADisplay) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        std::string error;
        auto w = Window::Create(WindowOptions{}, &error);
        std::exit(w ? 1 : (error.empty() ? 2 : 0));
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(WindowHeadlessTest, ScreenshotWithoutARendererFailsAndSaysSo) {
  RenderSystem::UseNullBackend();
  RenderSystem::Render();
  std::string error;
  EXPECT_FALSE(CaptureScreenshot("/tmp/hl_never_written.png", error));
  EXPECT_NE(error.find("hl_never_written.png"), std::string::npos) << error;
}
