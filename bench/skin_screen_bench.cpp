// The skin screen drawn for one frame: the customize screen's template on a canvas, showing the
// first skin page — nine cells each drawing its own model into its texture, the preview, and the
// widgets around them — laid out and submitted through the render system's null backend (the
// CPU work of a frame, as headless runs do it).
#include <benchmark/benchmark.h>

#include "engine/render/system/render_system.h"
#include "engine/render/queue/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/collections/skin_panel.h"
#include "tests/game/hazards/level_scene.h"

namespace {

using namespace hl;

void BM_SkinScreenFrame(benchmark::State& state) {
  test::LevelScene::InitOnce();
  test::LevelScene::Reset();
  PreferenceStore::Close();
  PreferenceStore::DeleteAll();
  PlayerData::ResetForTests();
  SkinDataManager::ResetForTests();
  for (int id : {2, 3, 5, 8}) PreferenceStore::SetInt("PLAYER_SKIN_" + std::to_string(id), 1);  // owned and locked cells
  RenderSystem::UseNullBackend();
  Screen::SetSize(1080, 2248);

  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<RectTransform>();
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<CanvasScaler>()->referenceResolution = {1080, 2248};
  TemplateRef screen = Resources::LoadTemplate("ui/CustomizePanel");
  if (!screen) {
    state.SkipWithError("ui/CustomizePanel did not load");
    return;
  }
  GameObject& panel = Instantiate(*screen, &canvas->transform());
  UiSystem::InstallPainter();
  test::RunSeconds(0.3f);  // set-up, the selection's scale tween
  if (!panel.GetComponentInChildren<SkinPanel>()) {
    state.SkipWithError("no skin screen in the template");
    return;
  }
  for (auto _ : state) {
    RenderSystem::Render();
    benchmark::ClobberMemory();
  }
  state.counters["drawCalls"] = RenderSystem::lastFrameDrawCalls();
  state.counters["modelViews"] = RenderSystem::lastFrameOffscreenViews();
  state.counters["widgets"] = UiSystem::lastSubmit().widgets;
  UiSystem::RemovePainter();
  test::LevelScene::Reset();
  PlayerData::ResetForTests();
}
BENCHMARK(BM_SkinScreenFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
