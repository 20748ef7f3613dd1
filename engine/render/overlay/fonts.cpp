#include "engine/render/overlay/fonts.h"

#include <string>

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
  struct Weight {
    TTF_Font* font = nullptr;
    int pixelSize = 0;
    bool failed = false;
  };
  Weight weights[2];  // regular, bold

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
    w.font = s.ttf->OpenFont(path, pixelSize);
    if (!w.font) {
      w.failed = true;
      ReportOnce(std::string("cannot open the font ") + path + " (" + TTF_GetError() + ")");
      return nullptr;
    }
    s.ttf->SetFontHinting(w.font, TTF_HINTING_LIGHT);
    w.pixelSize = pixelSize;
  }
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
