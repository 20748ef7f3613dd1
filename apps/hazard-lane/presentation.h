#pragma once
// What the player sees and touches around the scenes: the 3D frame, the heads-up texts of the
// screens, the ad client's test creatives, taps on those creatives, and screenshots.
#include <string>

namespace hl {

class Window;

class Presentation {
 public:
  // With a window, draws through it; without one, only records (headless).
  static void Init(Window* window);
  static void Shutdown();
  // Gives the ad creatives first claim on a press; returns true when a creative took it or a
  // full-screen ad covers the game (the game then hears no touch).
  static bool RouteTap();
  // The drawable size in pixels that taps on the ad creatives are measured in.
  static float ScreenWidth();
  static float ScreenHeight();
  static void RenderFrame();
  static void Present();
  static bool Capture(const std::string& path);
};

}  // namespace hl
