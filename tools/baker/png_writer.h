#pragma once
// PNG encoding of baker images: RGB when a picture has no transparency, each row filtered the
// way that packs best, deflated by zlib at its best compression.
#include <cstdint>
#include <vector>

#include "tools/baker/image.h"

namespace hl::baker {

std::vector<uint8_t> EncodePng(const Image& image);

}  // namespace hl::baker
