#pragma once
// TextCache: text rendered by SDL2_ttf (DejaVu Sans) into white-on-clear textures, kept while
// they are in use. Tinting happens when drawing.
#include <string_view>

#include "engine/render/materials/texture.h"

namespace hl {

class TextCache {
 public:
  // Null for empty text or when the font cannot be opened (reported once).
  static TexturePtr Get(std::string_view text, int pixelSize, bool bold, int wrapWidth);
  // Forgets texts not used for a while; called once per frame.
  static void EndFrame();
  static size_t size();
  static void Reset();
};

}  // namespace hl
