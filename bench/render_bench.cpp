// Render recording cost: one frame recorded, sorted and counted.
//   BM_RenderSubmit            — the busiest road's real scene (road, hazards, props, scenery,
//                                car, trail, effects and the screens over it) while the car
//                                drives it, on the null backend: CPU work only.
//   BM_RenderSubmitSynthetic   — a 300-object scene (mesh renderers over a few shaders and
//                                materials, plus a trail and a particle system), null backend.
//   BM_RenderSubmitGl          — the synthetic frame drawn by the GL ES backend in a hidden
//                                window (needs a display, e.g. xvfb-run; skipped without one).
//                                Includes the GPU driver's CPU time (llvmpipe under Xvfb does
//                                the drawing on the CPU too).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include "bench/busiest_drive.h"
#include "engine/app/engine_setup.h"
#include "engine/app/frame_loop.h"
#include "engine/render/system/camera.h"
#include "engine/render/materials/material.h"
#include "engine/scene/mesh_filter.h"
#include "engine/render/system/mesh_renderer.h"
#include "engine/render/effects/particle_system.h"
#include "engine/render/materials/primitive_meshes.h"
#include "engine/render/system/render_system.h"
#include "engine/render/effects/trail_renderer.h"
#include "engine/render/gl/window.h"
#include "engine/scene/scene.h"

namespace {

using namespace hl;

constexpr int kObjects = 300;

void BuildScene() {
  SceneManager::Reset();
  GameObject* camObj = GameObject::Create("Camera");
  camObj->SetTag("MainCamera");
  camObj->transform().SetPosition({0, 12, -20});
  camObj->transform().SetEulerAngles({25, 0, 0});
  camObj->AddComponent<Camera>();

  MeshPtr cube = PrimitiveMeshes::Cube();
  MeshPtr quad = PrimitiveMeshes::Quad();
  std::vector<MaterialPtr> materials;
  const char* shaders[] = {"Standard", "Unlit/Color", "Unlit/Texture"};
  auto tex = std::make_shared<Texture>(64, 64, Color(0.7f, 0.7f, 0.7f, 1));
  for (int i = 0; i < 12; ++i) {
    auto m = Material::Create(shaders[i % 3]);
    m->SetColor(Color(0.1f * (i % 10), 0.5f, 1 - 0.08f * i, 1));
    m->SetMainTexture(tex);
    materials.push_back(m);
  }
  // Scenery and hazards, minus the two effect objects below.
  for (int i = 0; i < kObjects - 2; ++i) {
    GameObject* o = GameObject::Create("Prop");
    o->transform().SetPosition({static_cast<float>(i % 10) * 2 - 9, 0, static_cast<float>(i / 10) * 3});
    o->transform().SetEulerAngles({0, static_cast<float>(i * 17 % 360), 0});
    o->AddComponent<MeshFilter>()->sharedMesh = i % 4 == 0 ? quad : cube;
    o->AddComponent<MeshRenderer>()->sharedMaterial = materials[(i * 7) % materials.size()];
  }
  GameObject* car = GameObject::Create("Trail");
  auto* trail = car->AddComponent<TrailRenderer>();
  trail->minVertexDistance = 0.1f;
  GameObject* sparks = GameObject::Create("Sparks");
  auto* ps = sparks->AddComponent<ParticleSystem>();
  ps->main.playOnAwake = false;
  ps->Emit(100);
  // Lay a trail of 60 points, through the game's loop.
  FrameLoop loop;
  AddEnginePhases(loop);
  int f = 0;
  loop.Add(FramePhase::StepInput, [&] { car->transform().SetPosition({0, 0.2f, f++ * 0.2f}); });
  for (int i = 0; i < 60; ++i) loop.RunFrame(FrameLoop::kStepSeconds, FrameLoop::kStepSeconds);
}

void RunFrames(benchmark::State& state) {
  for (auto _ : state) {
    RenderSystem::Render();
    benchmark::ClobberMemory();
  }
  state.counters["drawCalls"] = RenderSystem::lastFrameDrawCalls();
  state.counters["objects"] = kObjects;
}

// Every frame of the drive is drawn; only the drawing is timed.
void BM_RenderSubmit(benchmark::State& state) {
  RenderSystem::UseNullBackend();
  bench::BusiestDrive drive;
  size_t renderers = 0;
  int most = 0;
  for (auto _ : state) {
    drive.Frame();
    const auto t0 = std::chrono::steady_clock::now();
    RenderSystem::Render();
    benchmark::ClobberMemory();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    most = std::max(most, RenderSystem::lastFrameDrawCalls());
    renderers = RenderSystem::rendererCount();
  }
  drive.Count(state);
  state.counters["draw_calls_max"] = most;
  state.counters["renderers"] = static_cast<double>(renderers);
}
BENCHMARK(BM_RenderSubmit)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_RenderSubmitSynthetic(benchmark::State& state) {
  RenderSystem::UseNullBackend();
  BuildScene();
  RunFrames(state);
  SceneManager::Reset();
}
BENCHMARK(BM_RenderSubmitSynthetic)->Unit(benchmark::kMicrosecond);

void BM_RenderSubmitGl(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no DISPLAY: run under xvfb-run for the GL backend");
    return;
  }
  WindowOptions o;
  o.hidden = true;
  std::string error;
  auto window = Window::Create(o, &error);
  if (!window || !RenderSystem::UseWindow(*window, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  BuildScene();
  RunFrames(state);
  SceneManager::Reset();
  window.reset();  // back to the null backend
}
BENCHMARK(BM_RenderSubmitGl)->Unit(benchmark::kMicrosecond);

}  // namespace
