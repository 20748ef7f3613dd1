#pragma once
// The game's fonts (DejaVu Sans, regular and bold, cut to the glyphs the game writes) shipped in the
// baked assets as "Fonts/DejaVuSans" and "Fonts/DejaVuSans-Bold" and read through the asset
// sources like every other asset (never from a system folder). Each is opened once through
// SDL2_ttf, from its bytes kept in memory, and shared by everything that draws text (the screen overlay's texts, the UI's glyph atlas). Get() sets the
// weight's one font object to the size asked for: every size opened as a font of its own held its
// own FreeType face, hinting state and glyph cache, megabytes over a screen's dozen sizes. A font
// Get() gave is meant for the calls that follow at once; the next Get() of that weight may change
// its size. Fonts live until the end of the process. A font that cannot be opened (or SDL2_ttf that
// does not start) is reported once and gives null, so callers draw no text and play on. SDL2_ttf
// itself is loaded with the first font (FontLibrary); a font Get() gave is used through Ttf().
#include <SDL2/SDL_ttf.h>

#include "engine/render/overlay/font_library.h"

namespace hl {

class Fonts {
 public:
  static TTF_Font* Get(int pixelSize, bool bold);
  // SDL2_ttf's calls; only valid once Get() gave a font.
  static const FontLibrary& Ttf();
};

}  // namespace hl
