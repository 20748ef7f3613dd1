#pragma once
// The headless UI of ui_fixture.h drawn into a hidden window of a given size, for tests that read
// back what the GL backend drew. Needs a display (xvfb-run); skipped without DISPLAY. A test's
// own SetUp calls this one first and returns when it skipped or failed.
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/render/gl/window.h"
#include "tests/engine/ui/ui_fixture.h"

namespace hl::test {

class UiWindowTest : public UiTest {
 protected:
  UiWindowTest(int width, int height) : width_(width), height_(height) {}
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "DISPLAY is not set: run under xvfb-run";
    UiTest::SetUp();
    WindowOptions o;
    o.hidden = true;
    o.width = width_;
    o.height = height_;
    o.resizable = false;
    std::string error;
    window = Window::Create(o, &error);
    ASSERT_TRUE(window) << error;
    ASSERT_TRUE(RenderSystem::UseWindow(*window, &error)) << error;
  }
  void TearDown() override {
    if (window) RenderSystem::WindowClosing(*window);
    window.reset();
    UiTest::TearDown();
  }

  std::unique_ptr<Window> window;

 private:
  int width_, height_;
};

}  // namespace hl::test
