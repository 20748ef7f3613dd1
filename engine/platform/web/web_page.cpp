#include "engine/platform/web/web_page.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include "engine/platform/app_lifecycle.h"

namespace hl {
namespace {

EM_BOOL VisibilityChanged(int, const EmscriptenVisibilityChangeEvent* event, void*) {
  // At once, between animation frames: a hidden page gets none, so waiting for the next
  // frame's input would pause only once the page is back.
  AppLifecycle::SetInBackground(event->hidden != 0);
  return EM_FALSE;
}

}  // namespace

void WebPage::WatchVisibility() {
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, &VisibilityChanged);
  EmscriptenVisibilityChangeEvent now{};
  if (emscripten_get_visibility_status(&now) == EMSCRIPTEN_RESULT_SUCCESS && now.hidden)
    AppLifecycle::SetInBackground(true);
}

void WebPage::GameEnded(int status) {
  EM_ASM({ if (Module.onGameEnded) Module.onGameEnded($0); }, status);
}

}  // namespace hl
