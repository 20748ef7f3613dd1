#include "apps/hazard-lane/presentation.h"

#include <algorithm>
#include <cstdio>

#include "engine/base/log.h"
#include "engine/input/input.h"
#include "engine/render/overlay/overlay.h"
#include "engine/render/system/render_system.h"
#include "engine/render/capture/screenshot.h"
#include "engine/render/gl/window.h"
#include "engine/render/queue/screen.h"
#include "engine/ui/safe_area.h"
#include "engine/ui/ui_system.h"
#include "sdk/admob/ad_overlay.h"

namespace hl {
namespace {

Window* window = nullptr;
int adPainter = -1;

// The play area is never wider than a 9:16 phone: a wider window shows it pillarboxed.
constexpr float kWidestPlayArea = 9.0f / 16.0f;

float ScreenW() { return static_cast<float>(Screen::width()); }
float ScreenH() { return static_cast<float>(Screen::height()); }

Rect ToRect(const sdk::admob::ScreenRect& r) { return {r.x, r.y, r.width, r.height}; }

// The test network's creatives, drawn as an ad client would: a strip at the bottom, or a full
// screen with its countdown and close button. Each carries the "Test Ad" label.
void PaintAds() {
  using namespace sdk::admob;
  const float w = ScreenW(), h = ScreenH();
  for (const ShownCreative& c : AdOverlay::Main().Creatives()) {
    if (c.kind == CreativeKind::Banner) {
      Rect r = ToRect(AdOverlay::BannerRect(c, w, h));
      Overlay::DrawRect(r, Color{0.97f, 0.97f, 0.97f, 1});
      Overlay::DrawRect({r.x, r.y, r.width, 2}, Color{0.2f, 0.5f, 0.95f, 1});
      TextStyle label;
      label.size = 14;
      label.color = Color{0.2f, 0.2f, 0.2f, 1};
      Overlay::DrawText(c.label, {r.x + 8, r.y + 6}, label);
      TextStyle line;
      line.size = 18;
      line.color = Color{0.1f, 0.3f, 0.8f, 1};
      line.align = TextAlign::Center;
      Overlay::DrawText(c.headline.empty() ? "Hazard Lane test banner" : c.headline, {r.x + r.width / 2, r.y + r.height / 2 - 10}, line);
      continue;
    }
    Overlay::DrawRect({0, 0, w, h}, Color{0.08f, 0.1f, 0.16f, 0.96f});
    TextStyle big;
    big.size = 40;
    big.align = TextAlign::Center;
    Overlay::DrawText(c.kind == CreativeKind::Rewarded ? "Rewarded test ad" : "Interstitial test ad", {w / 2, h * 0.4f}, big);
    TextStyle small;
    small.size = 22;
    small.align = TextAlign::Center;
    small.color = Color{0.8f, 0.85f, 0.9f, 1};
    Overlay::DrawText(c.label, {w / 2, h * 0.4f + 60}, small);
    if (c.kind == CreativeKind::Rewarded && !c.rewardGranted) {
      char buf[64];
      std::snprintf(buf, sizeof buf, "Reward in %d", static_cast<int>(c.countdownRemaining + 0.999));
      Overlay::DrawText(buf, {w / 2, h * 0.55f}, big);
    }
    if (c.closeButtonVisible) {
      Rect close = ToRect(AdOverlay::CloseButtonRect(w, h));
      Overlay::DrawRect(close, Color{1, 1, 1, 0.9f});
      TextStyle x;
      x.size = close.height * 0.6f;
      x.align = TextAlign::Center;
      x.color = Color{0.1f, 0.1f, 0.1f, 1};
      Overlay::DrawText("X", {close.x + close.width / 2, close.y + close.height * 0.15f}, x);
    }
  }
}

}  // namespace

void Presentation::Init(Window* w) {
  window = w;
  std::string error;
  if (!w || !RenderSystem::UseWindow(*w, &error)) {
    if (w) Log::Warning("renderer: " + error + "; drawing nothing");
    RenderSystem::UseNullBackend();
  }
  Screen::SetMaxAspect(kWidestPlayArea);
  if (w) Screen::SetSize(w->drawableWidth(), w->drawableHeight());
  Input::SetWindowMapping([](Vector2 p) { return Screen::FromWindow(p); });
  // The UI keeps out of the banner's strip while one shows.
  SafeArea::SetBottomStrip([] { return sdk::admob::AdOverlay::Main().BottomBannerHeight(ScreenW(), ScreenH()); });
  // The UI first: ad creatives cover it.
  UiSystem::InstallPainter();
  adPainter = Overlay::AddPainter(PaintAds);
}

void Presentation::Shutdown() {
  if (adPainter >= 0) Overlay::RemovePainter(adPainter);
  adPainter = -1;
  UiSystem::RemovePainter();
  SafeArea::SetBottomStrip({});
  Input::SetWindowMapping({});
  if (window) RenderSystem::WindowClosing(*window);
  window = nullptr;
}

float Presentation::ScreenWidth() { return ScreenW(); }
float Presentation::ScreenHeight() { return ScreenH(); }

bool Presentation::RouteTap() {
  auto& ads = sdk::admob::AdOverlay::Main();
  bool taken = false;
  if (Input::GetMouseButtonDown(0)) {
    Vector2 p = Input::mousePosition();
    taken = ads.HandleTap(p.x, p.y, ScreenW(), ScreenH());
  }
  // A full-screen ad covers the game: the game hears no touch while it is up.
  bool covered = ads.HasFullScreen() || taken;
  if (covered) Input::ReleaseAll();
  return covered;
}

void Presentation::RenderFrame() {
  // Headless, nothing is ever seen or captured (a press lays the UI out where it is routed, and
  // the bot lays it out to find its buttons).
  if (!window) return;
  RenderSystem::Render();
}

void Presentation::Present() {
  if (window) window->Present();
}

bool Presentation::Capture(const std::string& path) {
  if (!window) {
    Log::Error("--screenshot " + path + ": no display to render on; nothing captured");
    return false;
  }
  return CaptureScreenshot(path);
}

}  // namespace hl
