/*
 * Renders text to textures and keeps them in a map keyed by text, size, boldness and wrap width.
 * Get returns a stored texture or renders one, stamping the entry with the current frame number.
 * EndFrame advances that number and drops entries whose stamp is too old. Textures are shared
 * pointers, so one that an overlay batch still holds outlives its entry.
 */
#include "engine/render/overlay/text_cache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <cstring>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>

#include "engine/base/log.h"
#include "engine/render/overlay/fonts.h"

namespace hl {
namespace {

constexpr int kKeepFrames = 120;  // a text not drawn for this long is dropped
constexpr size_t kMaxEntries = 1024;

struct Key {
  std::string text;
  int size;
  bool bold;
  int wrap;
  bool operator<(const Key& o) const { return std::tie(text, size, bold, wrap) < std::tie(o.text, o.size, o.bold, o.wrap); }
};

struct Entry {
  TexturePtr texture;
  int64_t lastUsed = 0;
};

struct State {
  std::map<Key, Entry> entries;
  int64_t frame = 0;
};

State& S() {
  static State s;
  return s;
}

TTF_Font* Font(int size, bool bold) { return Fonts::Get(size, bold); }

TexturePtr Render(TTF_Font* font, const std::string& text, int wrap) {
  SDL_Color white{255, 255, 255, 255};
  SDL_Surface* surface = wrap > 0 ? Fonts::Ttf().RenderUTF8_Blended_Wrapped(font, text.c_str(), white, static_cast<Uint32>(wrap))
                                  : Fonts::Ttf().RenderUTF8_Blended(font, text.c_str(), white);
  if (!surface) return nullptr;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(surface);
  if (!rgba) return nullptr;
  // SDL may pad its rows, so pitch can exceed width times 4. Copying row by row leaves the padding
  // out and gives the tightly packed pixels passed to Texture.
  std::vector<uint8_t> pixels(static_cast<size_t>(rgba->w) * rgba->h * 4);
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(pixels.data() + static_cast<size_t>(y) * rgba->w * 4, static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch,
                static_cast<size_t>(rgba->w) * 4);
  SDL_UnlockSurface(rgba);
  auto t = std::make_shared<Texture>(rgba->w, rgba->h, std::move(pixels));
  SDL_FreeSurface(rgba);
  t->name = "Text";
  t->wrapMode = TextureWrapMode::Clamp;
  t->mipmaps = false;
  t->whiteWithAlpha = true;  // drawn in white, tinted when shown
  return t;
}

}  // namespace

TexturePtr TextCache::Get(std::string_view text, int pixelSize, bool bold, int wrapWidth) {
  if (text.empty() || pixelSize <= 0) return nullptr;
  State& s = S();
  Key key{std::string(text), pixelSize, bold, wrapWidth};
  if (auto it = s.entries.find(key); it != s.entries.end()) {
    it->second.lastUsed = s.frame;
    return it->second.texture;
  }
  TTF_Font* font = Font(pixelSize, bold);
  if (!font) return nullptr;
  TexturePtr t = Render(font, key.text, wrapWidth);
  // Failures are not stored, so the next request for this text tries again.
  if (!t) return nullptr;
  // Makes room before adding. The limit is soft: the new entry goes in even if the sweep frees
  // nothing.
  if (s.entries.size() >= kMaxEntries) EndFrame();
  s.entries[std::move(key)] = {t, s.frame};
  return t;
}

void TextCache::EndFrame() {
  State& s = S();
  ++s.frame;
  bool full = s.entries.size() >= kMaxEntries;
  for (auto it = s.entries.begin(); it != s.entries.end();) {
    // The frame number has just advanced, so a text used in the frame now ending has an idle count
    // of 1 and survives even a full cache. Otherwise a text last used at frame 10 stays at frame
    // 130 (idle 120) and goes at 131.
    int64_t idle = s.frame - it->second.lastUsed;
    if (idle > kKeepFrames || (full && idle > 1))
      it = s.entries.erase(it);
    else
      ++it;
  }
}

size_t TextCache::size() { return S().entries.size(); }

void TextCache::Reset() { S().entries.clear(); }

}  // namespace hl
