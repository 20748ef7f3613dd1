/*
 * Turns strings into white text textures with SDL2_ttf and keeps them for reuse. Get looks a
 * request up by its text and style; on a miss it fetches the font, renders, and stores the result
 * with the current frame number. EndFrame advances that number and drops entries left idle, so
 * ages count its calls. All of it shares one State without a lock, so calls must not overlap
 * between threads.
 */
#include "engine/render/text_cache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <cstring>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>

#include "engine/base/log.h"

namespace hl {
namespace {

constexpr const char* kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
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
  bool initTried = false;
  bool ready = false;
  bool reported = false;
  std::map<std::pair<int, bool>, TTF_Font*> fonts;
  std::map<Key, Entry> entries;
  int64_t frame = 0;

  // Fonts must be closed before TTF_Quit, which frees the FreeType library they depend on.
  ~State() {
    for (auto& [k, f] : fonts)
      if (f) TTF_CloseFont(f);
    fonts.clear();
    if (ready) TTF_Quit();
  }
};

State& S() {
  static State s;
  return s;
}

void ReportOnce(const std::string& message) {
  if (S().reported) return;
  S().reported = true;
  Log::Warning("Overlay text: " + message + "; text is not drawn");
}

TTF_Font* Font(int size, bool bold) {
  State& s = S();
  if (!s.initTried) {
    s.initTried = true;
    s.ready = TTF_Init() == 0;
    if (!s.ready) ReportOnce(std::string("SDL2_ttf did not start (") + TTF_GetError() + ")");
  }
  if (!s.ready) return nullptr;
  auto key = std::make_pair(size, bold);
  if (auto it = s.fonts.find(key); it != s.fonts.end()) return it->second;
  const char* path = bold ? kBold : kRegular;
  TTF_Font* font = TTF_OpenFont(path, size);
  if (!font) ReportOnce(std::string("cannot open the font ") + path + " (" + TTF_GetError() + ")");
  // A failed open is stored as null too, so later calls return at the lookup instead of trying the
  // disk again.
  s.fonts[key] = font;
  return font;
}

TexturePtr Render(TTF_Font* font, const std::string& text, int wrap) {
  SDL_Color white{255, 255, 255, 255};
  SDL_Surface* surface = wrap > 0 ? TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, static_cast<Uint32>(wrap))
                                  : TTF_RenderUTF8_Blended(font, text.c_str(), white);
  if (!surface) return nullptr;
  // RGBA32 means the bytes lie in the order R, G, B, A on either endianness.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(surface);
  if (!rgba) return nullptr;
  std::vector<uint8_t> pixels(static_cast<size_t>(rgba->w) * rgba->h * 4);
  SDL_LockSurface(rgba);
  // Copied row by row because a surface's pitch may be larger than its width times 4, while the
  // texture's rows are packed.
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(pixels.data() + static_cast<size_t>(y) * rgba->w * 4, static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch,
                static_cast<size_t>(rgba->w) * 4);
  SDL_UnlockSurface(rgba);
  auto t = std::make_shared<Texture>(rgba->w, rgba->h, std::move(pixels));
  SDL_FreeSurface(rgba);
  t->name = "Text";
  t->wrapMode = TextureWrapMode::Clamp;
  t->mipmaps = false;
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
  if (!t) return nullptr;
  // Prunes before inserting, so the new entry cannot be dropped and gets the advanced frame
  // number. The limit is soft: if nothing is idle enough, the map still grows.
  if (s.entries.size() >= kMaxEntries) EndFrame();
  s.entries[std::move(key)] = {t, s.frame};
  return t;
}

void TextCache::EndFrame() {
  State& s = S();
  ++s.frame;
  bool full = s.entries.size() >= kMaxEntries;
  for (auto it = s.entries.begin(); it != s.entries.end();) {
    int64_t idle = s.frame - it->second.lastUsed;
    // An entry last used at frame 10 survives frame 130 (idle 120) and goes at 131. When full,
    // only those used since the previous advance (idle 1) stay.
    if (idle > kKeepFrames || (full && idle > 1))
      it = s.entries.erase(it);
    else
      ++it;
  }
}

size_t TextCache::size() { return S().entries.size(); }

// Drops textures only; open fonts, the frame count and the reported flag stay.
void TextCache::Reset() { S().entries.clear(); }

}  // namespace hl
