/*
 * Opens SDL2_ttf at run time and hands out one table of its functions for the whole process. Load
 * fills a local table and copies it to the static one only when every name was found, so a failed
 * call leaves nothing half filled and the next call tries again. After success the library stays
 * open, because the table points into it.
 */
#include "engine/render/font_library.h"

#include <dlfcn.h>

namespace hl {
namespace {
FontLibrary library;
bool loaded = false;

template <typename Fn>
void Bind(void* handle, const char* name, Fn& fn, std::string& missing) {
  // dlsym knows no types: each field's signature must match the library's function, and nothing
  // checks it here.
  fn = reinterpret_cast<Fn>(dlsym(handle, name));
  // Keeps the first missing name only, for the error text.
  if (!fn && missing.empty()) missing = name;
}
}  // namespace

const FontLibrary* FontLibrary::Load(std::string& error) {
  if (loaded) return &library;
  // The library the header belongs to (its SONAME), never a development symlink.
  void* handle = dlopen("libSDL2_ttf-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    // Reading dlerror also clears it, so it is called once; it may return null, which std::string
    // must not be given.
    const char* why = dlerror();
    error = std::string("the SDL2_ttf library cannot be loaded (") + (why ? why : "not found") + ")";
    return nullptr;
  }
  FontLibrary l;
  std::string missing;
  Bind(handle, "TTF_WasInit", l.WasInit, missing);
  Bind(handle, "TTF_Init", l.Init, missing);
  Bind(handle, "TTF_Quit", l.Quit, missing);
  Bind(handle, "TTF_OpenFont", l.OpenFont, missing);
  Bind(handle, "TTF_CloseFont", l.CloseFont, missing);
  Bind(handle, "TTF_SetFontHinting", l.SetFontHinting, missing);
  Bind(handle, "TTF_FontAscent", l.FontAscent, missing);
  Bind(handle, "TTF_FontDescent", l.FontDescent, missing);
  Bind(handle, "TTF_FontLineSkip", l.FontLineSkip, missing);
  Bind(handle, "TTF_GlyphIsProvided32", l.GlyphIsProvided32, missing);
  Bind(handle, "TTF_GlyphMetrics32", l.GlyphMetrics32, missing);
  Bind(handle, "TTF_GetFontKerningSizeGlyphs32", l.GetFontKerningSizeGlyphs32, missing);
  Bind(handle, "TTF_RenderGlyph32_Blended", l.RenderGlyph32_Blended, missing);
  Bind(handle, "TTF_RenderUTF8_Blended", l.RenderUTF8_Blended, missing);
  Bind(handle, "TTF_RenderUTF8_Blended_Wrapped", l.RenderUTF8_Blended_Wrapped, missing);
  if (!missing.empty()) {
    // The pointers already bound in `l` are dead from here on; they are dropped with it.
    dlclose(handle);
    error = "the SDL2_ttf library lacks " + missing;
    return nullptr;
  }
  library = l;
  loaded = true;
  return &library;
}

}  // namespace hl
