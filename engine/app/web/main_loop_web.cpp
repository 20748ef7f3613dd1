// The browser's main loop: one call per animation frame (requestAnimationFrame), returning to
// the page in between. Headless runs play frames for a slice of each animation frame instead
// of one, so a check of several levels takes seconds and the page stays responsive.
#include <emscripten.h>

#include <chrono>
#include <memory>

#include "engine/app/main_loop.h"
#include "engine/platform/web/web_page.h"

namespace hl {
namespace {

constexpr auto kHeadlessSlice = std::chrono::milliseconds(12);

std::unique_ptr<MainLoop> running;

void OneAnimationFrame() {
  bool more = true;
  if (running->asFastAsItRuns) {
    const auto until = std::chrono::steady_clock::now() + kHeadlessSlice;
    while ((more = running->frame()) && std::chrono::steady_clock::now() < until) {
    }
  } else {
    more = running->frame();
  }
  if (more) return;
  emscripten_cancel_main_loop();
  const int status = running->finish();
  running.reset();
  WebPage::GameEnded(status);
}

}  // namespace

int RunMainLoop(MainLoop loop) {
  running = std::make_unique<MainLoop>(std::move(loop));
  WebPage::WatchVisibility();
  EM_ASM({ Module.hlLoopStarted = true; });
  // fps 0: the browser's own frame rate; no simulated infinite loop, so this returns to main.
  emscripten_set_main_loop(&OneAnimationFrame, 0, 0);
  return 0;
}

}  // namespace hl
