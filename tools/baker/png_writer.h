#pragma once
// PNG encoding of baker images (stb_image_write, from the system's libstb).
#include <cstdint>
#include <vector>

#include "tools/baker/image.h"

namespace hl::baker {

std::vector<uint8_t> EncodePng(const Image& image);

}  // namespace hl::baker
