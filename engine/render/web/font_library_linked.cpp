// The browser build links SDL2_ttf (with FreeType) into the game: there is no library to open
// at run time, and nothing is mapped that a run would not use anyway.
#include "engine/render/overlay/font_library.h"

namespace hl {

const FontLibrary* FontLibrary::Load(std::string&) {
  static const FontLibrary library = [] {
    FontLibrary l;
    l.WasInit = &::TTF_WasInit;
    l.Init = &::TTF_Init;
    l.Quit = &::TTF_Quit;
    l.OpenFontRW = &::TTF_OpenFontRW;
    l.CloseFont = &::TTF_CloseFont;
    l.SetFontHinting = &::TTF_SetFontHinting;
    l.SetFontSize = &::TTF_SetFontSize;
    l.FontAscent = &::TTF_FontAscent;
    l.FontDescent = &::TTF_FontDescent;
    l.FontLineSkip = &::TTF_FontLineSkip;
    l.GlyphIsProvided32 = &::TTF_GlyphIsProvided32;
    l.GlyphMetrics32 = &::TTF_GlyphMetrics32;
    l.GetFontKerningSizeGlyphs32 = &::TTF_GetFontKerningSizeGlyphs32;
    l.RenderGlyph32_Blended = &::TTF_RenderGlyph32_Blended;
    l.RenderUTF8_Blended = &::TTF_RenderUTF8_Blended;
    l.RenderUTF8_Blended_Wrapped = &::TTF_RenderUTF8_Blended_Wrapped;
    return l;
  }();
  return &library;
}

}  // namespace hl
