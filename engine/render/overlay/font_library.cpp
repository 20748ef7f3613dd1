/*
 * Opens SDL2_ttf at run time, fills a table of its function pointers and hands out one shared copy
 * of it.
 */
#include "engine/render/overlay/font_library.h"

#include "engine/platform/shared_library.h"

namespace hl {
namespace {
FontLibrary library;
bool loaded = false;
}  // namespace

const FontLibrary* FontLibrary::Load(std::string& error) {
  if (loaded) return &library;
  SharedLibrary so;
  if (!so.Open("libSDL2_ttf-2.0.so.0", "SDL2_ttf", error)) return nullptr;
  // Filled as a local and published only after Complete() succeeds, so a missing function leaves
  // the shared table untouched. Since loaded stays false after a failure, the next call tries
  // again from the start.
  FontLibrary l;
  so.Bind("TTF_WasInit", l.WasInit);
  so.Bind("TTF_Init", l.Init);
  so.Bind("TTF_Quit", l.Quit);
  so.Bind("TTF_OpenFontRW", l.OpenFontRW);
  so.Bind("TTF_CloseFont", l.CloseFont);
  so.Bind("TTF_SetFontHinting", l.SetFontHinting);
  so.Bind("TTF_SetFontSize", l.SetFontSize);
  so.Bind("TTF_FontAscent", l.FontAscent);
  so.Bind("TTF_FontDescent", l.FontDescent);
  so.Bind("TTF_FontLineSkip", l.FontLineSkip);
  so.Bind("TTF_GlyphIsProvided32", l.GlyphIsProvided32);
  so.Bind("TTF_GlyphMetrics32", l.GlyphMetrics32);
  so.Bind("TTF_GetFontKerningSizeGlyphs32", l.GetFontKerningSizeGlyphs32);
  so.Bind("TTF_RenderGlyph32_Blended", l.RenderGlyph32_Blended);
  so.Bind("TTF_RenderUTF8_Blended", l.RenderUTF8_Blended);
  so.Bind("TTF_RenderUTF8_Blended_Wrapped", l.RenderUTF8_Blended_Wrapped);
  if (!so.Complete(error)) return nullptr;
  library = l;
  loaded = true;
  return &library;
}

}  // namespace hl
