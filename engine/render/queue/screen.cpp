#include "engine/render/queue/screen.h"

namespace hl {

void Screen::SetSize(int width, int height) {
  width_ = width > 0 ? width : 1;
  height_ = height > 0 ? height : 1;
}

}  // namespace hl
