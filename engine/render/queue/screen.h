#pragma once
// Screen: the size in pixels of what is drawn (the window's drawable, or the size set for
// headless runs). The render system updates it from the window every frame.
namespace hl {

class Screen {
 public:
  static int width() { return width_; }
  static int height() { return height_; }
  static void SetSize(int width, int height);

 private:
  static inline int width_ = 540;
  static inline int height_ = 1124;
};

}  // namespace hl
