// The screens' cost per frame.
#include <benchmark/benchmark.h>

#include "engine/render/overlay/overlay.h"
#include "engine/render/system/render_system.h"
#include "engine/render/queue/screen.h"
#include "engine/ui/ui_system.h"
#include "game/core/ui/panel_names.h"
#include "game/core/ui/ui_manager.h"
#include "tests/game/hazards/level_scene.h"

using namespace hl;

namespace {

// One frame of the level-complete screen over the finished level (the coin counter and the
// level-progress widget with it) on a 1080 x 2248 phone: layout, routing a finger that presses
// and lifts on the screen's backdrop, and the batched submit of every shown widget. The screens'
// draw calls are the counter to watch.
void BM_UiFrame(benchmark::State& state) {
  RenderSystem::UseNullBackend();
  Screen::SetSize(1080, 2248);
  {
    test::LevelScene scene;
    UIManager::Instance->ShowPanel(PanelName::MainPanel, true);
    UIManager::Instance->ShowPanel(PanelName::StartPanel, false);
    UIManager::Instance->ShowPanel(PanelName::NextLevelPanel, true);
    scene.Seconds(0.5f);  // the buttons are laid out, the coin counter has settled
    UiSubmitStats stats;
    PointerSample finger;
    finger.position = {120, 700};
    int frame = 0;
    for (auto _ : state) {
      finger.down = frame % 20 == 0;
      finger.up = frame % 20 == 10;
      finger.held = frame % 20 < 10;
      ++frame;
      UiSystem::ProcessPointer(finger);
      stats = UiSystem::Submit();
      Overlay::EndFrame();
    }
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["widgets"] = stats.widgets;
    state.counters["quads"] = stats.quads;
  }
  UiSystem::Reset();
  Screen::SetSize(540, 1124);
}
BENCHMARK(BM_UiFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
