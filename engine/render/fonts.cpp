/*
 * Opens fonts on demand through a FontLibrary and keeps them by pixel size and weight in one
 * process-wide State. The first Get loads and starts the library; later calls look in the map and
 * open a file only for a new size and weight.
 */
#include "engine/render/fonts.h"

#include <map>
#include <string>
#include <utility>

#include "engine/base/log.h"

namespace hl {
namespace {

constexpr const char* kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

struct State {
  const FontLibrary* ttf = nullptr;
  bool initTried = false;
  bool ready = false;
  bool reported = false;
  std::map<std::pair<int, bool>, TTF_Font*> fonts;

  // Fonts are closed before Quit, since SDL2_ttf must still be running to close them. Without a
  // started library the map is empty, so ttf is not used.
  ~State() {
    for (auto& [k, f] : fonts)
      if (f) ttf->CloseFont(f);
    fonts.clear();
    if (ready) ttf->Quit();
  }
};

State& S() {
  static State s;
  return s;
}

void ReportOnce(const std::string& message) {
  if (S().reported) return;
  S().reported = true;
  Log::Warning("text: " + message + "; texts are not drawn");
}

}  // namespace

TTF_Font* Fonts::Get(int pixelSize, bool bold) {
  State& s = S();
  if (!s.initTried) {
    s.initTried = true;
    std::string why;
    s.ttf = FontLibrary::Load(why);
    if (!s.ttf) ReportOnce(why);
    s.ready = s.ttf && (s.ttf->WasInit() > 0 || s.ttf->Init() == 0);
    if (s.ttf && !s.ready) ReportOnce(std::string("SDL2_ttf did not start (") + TTF_GetError() + ")");
  }
  if (!s.ready || pixelSize <= 0) return nullptr;
  auto key = std::make_pair(pixelSize, bold);
  if (auto it = s.fonts.find(key); it != s.fonts.end()) return it->second;
  const char* path = bold ? kBold : kRegular;
  TTF_Font* font = s.ttf->OpenFont(path, pixelSize);
  if (!font)
    ReportOnce(std::string("cannot open the font ") + path + " (" + TTF_GetError() + ")");
  else
    s.ttf->SetFontHinting(font, TTF_HINTING_LIGHT);
  // A null font is stored too, so a file that failed to open is not tried again.
  s.fonts[key] = font;
  return font;
}

// Call only after Get has loaded the library, because the pointer is null until then.
const FontLibrary& Fonts::Ttf() { return *S().ttf; }

}  // namespace hl
