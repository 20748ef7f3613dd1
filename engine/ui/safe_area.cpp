/*
 * Keeps the device insets and the bottom strip's source in one shared state, and works out the
 * safe rectangle from them and the screen size at each call.
 */
#include "engine/ui/safe_area.h"

#include <algorithm>
#include <utility>

#include "engine/render/queue/screen.h"

namespace hl {
namespace {

struct State {
  ScreenInsets device;
  std::function<float()> strip;
};

State& S() {
  static State s;
  return s;
}

// Also turns NaN into 0, since the comparison is then false.
float NonNegative(float v) { return v > 0 ? v : 0; }

}  // namespace

void SafeArea::SetDeviceInsets(const ScreenInsets& insets) {
  S().device = {NonNegative(insets.top), NonNegative(insets.bottom), NonNegative(insets.left), NonNegative(insets.right)};
}

const ScreenInsets& SafeArea::deviceInsets() { return S().device; }

void SafeArea::SetBottomStrip(std::function<float()> height) { S().strip = std::move(height); }

float SafeArea::bottomStrip() { return S().strip ? NonNegative(S().strip()) : 0; }

Rect SafeArea::rect() {
  const ScreenInsets& d = S().device;
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  const float bottom = std::max(d.bottom, bottomStrip());
  // Leaves at least a pixel: on a 1080-wide screen, a left inset of 2000 gives x0 1079 and width
  // 1.
  const float x0 = std::min(d.left, w - 1), y0 = std::min(d.top, h - 1);
  return {x0, y0, std::max(1.0f, w - d.right - x0), std::max(1.0f, h - bottom - y0)};
}

void SafeArea::Reset() { S() = State{}; }

}  // namespace hl
