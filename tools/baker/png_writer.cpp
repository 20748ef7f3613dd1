#include "tools/baker/png_writer.h"

#include <stb_image_write.h>

namespace hl::baker {

std::vector<uint8_t> EncodePng(const Image& image) {
  std::vector<uint8_t> out;
  auto append = [](void* context, void* data, int size) {
    auto* bytes = static_cast<std::vector<uint8_t>*>(context);
    bytes->insert(bytes->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
  };
  stbi_write_png_to_func(append, &out, image.Width(), image.Height(), 4, image.Rgba().data(),
                         image.Width() * 4);
  return out;
}

}  // namespace hl::baker
