#pragma once
// FontLibrary: SDL2_ttf, mapped the first time a font is opened. The library pulls in FreeType,
// HarfBuzz, Graphite, Brotli and libpng, which a run that never draws or measures a text
// (headless, most tests) would map and relocate for nothing. Once loaded it stays for the rest
// of the process, as the fonts do.
#include <SDL2/SDL_ttf.h>

#include <string>

namespace hl {

struct FontLibrary {
  decltype(&::TTF_WasInit) WasInit = nullptr;
  decltype(&::TTF_Init) Init = nullptr;
  decltype(&::TTF_Quit) Quit = nullptr;
  decltype(&::TTF_OpenFontRW) OpenFontRW = nullptr;
  decltype(&::TTF_CloseFont) CloseFont = nullptr;
  decltype(&::TTF_SetFontHinting) SetFontHinting = nullptr;
  decltype(&::TTF_SetFontSize) SetFontSize = nullptr;
  decltype(&::TTF_FontAscent) FontAscent = nullptr;
  decltype(&::TTF_FontDescent) FontDescent = nullptr;
  decltype(&::TTF_FontLineSkip) FontLineSkip = nullptr;
  decltype(&::TTF_GlyphIsProvided32) GlyphIsProvided32 = nullptr;
  decltype(&::TTF_GlyphMetrics32) GlyphMetrics32 = nullptr;
  decltype(&::TTF_GetFontKerningSizeGlyphs32) GetFontKerningSizeGlyphs32 = nullptr;
  decltype(&::TTF_RenderGlyph32_Blended) RenderGlyph32_Blended = nullptr;
  decltype(&::TTF_RenderUTF8_Blended) RenderUTF8_Blended = nullptr;
  decltype(&::TTF_RenderUTF8_Blended_Wrapped) RenderUTF8_Blended_Wrapped = nullptr;

  // The loaded library, or null with `error` naming what is missing (no library, an old one).
  static const FontLibrary* Load(std::string& error);
};

}  // namespace hl
