/*
 * Opens the two font weights on demand and hands out one shared font object for each, resized as
 * asked. The first Get() loads and starts SDL2_ttf; later calls reuse that outcome, good or bad.
 * Each weight keeps its own bytes, font and failure mark, so one that cannot be opened does not
 * block the other.
 */
#include "engine/render/overlay/fonts.h"

#include <string>
#include <vector>

#include <SDL2/SDL_rwops.h>

#include "engine/base/log.h"
#include "engine/resources/resources.h"

namespace hl {
namespace {

constexpr const char* kRegular = "Fonts/DejaVuSans";
constexpr const char* kBold = "Fonts/DejaVuSans-Bold";

struct State {
  const FontLibrary* ttf = nullptr;
  bool initTried = false;
  bool ready = false;
  bool reported = false;
  struct Weight {
    std::vector<uint8_t> file;  // SDL2_ttf reads the face from these bytes for as long as it is open
    TTF_Font* font = nullptr;
    int pixelSize = 0;
    bool failed = false;
  };
  Weight weights[2];  // regular, bold

  // Fonts have to be closed before SDL2_ttf is shut down; an open font implies that ttf is set.
  ~State() {
    for (Weight& w : weights)
      if (w.font) ttf->CloseFont(w.font);
    if (ready) ttf->Quit();
  }
};

State& S() {
  static State s;
  return s;
}

// One flag covers all causes, so after the first warning later ones are dropped.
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
  State::Weight& w = s.weights[bold ? 1 : 0];
  if (w.failed) return nullptr;
  const char* path = bold ? kBold : kRegular;
  if (!w.font) {
    std::string error;
    auto file = Resources::Read(path, {".ttf"}, &error);
    if (!file) {
      w.failed = true;
      ReportOnce("cannot read the font " + std::string(path) + " (" + error + ")");
      return nullptr;
    }
    // SDL_RWFromConstMem() does not copy, so the bytes first move into w.file, which outlives this
    // call.
    w.file = std::move(file->bytes);
    SDL_RWops* rw = SDL_RWFromConstMem(w.file.data(), static_cast<int>(w.file.size()));
    // The 1 hands rw over to SDL2_ttf, which closes it.
    w.font = rw ? s.ttf->OpenFontRW(rw, 1, pixelSize) : nullptr;
    if (!w.font) {
      w.failed = true;
      ReportOnce("cannot open the font " + file->where + " (" + TTF_GetError() + ")");
      return nullptr;
    }
    s.ttf->SetFontHinting(w.font, TTF_HINTING_LIGHT);
    w.pixelSize = pixelSize;
  }
  // A font opened at 16 and then asked for at 24 is the same object resized, so pointers from
  // earlier calls now draw at 24.
  if (w.pixelSize != pixelSize) {
    if (s.ttf->SetFontSize(w.font, pixelSize) != 0) {
      ReportOnce(std::string("cannot size the font ") + path + " to " + std::to_string(pixelSize) + " pixels (" +
                 TTF_GetError() + ")");
      w.pixelSize = 0;  // unknown now: the next Get() sets it again
      return nullptr;
    }
    w.pixelSize = pixelSize;
  }
  return w.font;
}

const FontLibrary& Fonts::Ttf() { return *S().ttf; }

}  // namespace hl
