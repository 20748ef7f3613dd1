// Scene core: event raises and one frame of component updates.
#include <benchmark/benchmark.h>

#include "engine/base/clock.h"
#include "engine/events/event.h"
#include "engine/scene/scene.h"

namespace {

using namespace hl;

struct Listener {
  int sum = 0;
  void OnValue(int v) { sum += v; }
};

// Times one raise that reaches eight bound methods. The value changes with each raise, and the
// last listener's sum is kept observable so the calls cannot be dropped.
void BM_EventRaise(benchmark::State& state) {
  Event<int> e;
  Listener listeners[8];
  for (auto& l : listeners) e.Add(&l, &Listener::OnValue);
  int v = 0;
  for (auto _ : state) {
    e.Invoke(++v);
    benchmark::DoNotOptimize(listeners[7].sum);
  }
}
BENCHMARK(BM_EventRaise);

class Spinner : public Behaviour<Spinner> {
 public:
  float angle = 0;

 protected:
  void Update() override { angle += 90.0f * Time::deltaTime(); }
};

void BM_UpdateComponents(benchmark::State& state) {
  SceneManager::Reset();
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) GameObject::Create("o")->AddComponent<Spinner>();
  // The clock is advanced once, outside the timed loop, so every pass reads the same delta; at
  // 1/60 a Spinner gains 1.5 per update. Starts also run here, to keep their cost out of the
  // figures.
  Time::BeginFrame(1.0f / 60, 1.0f / 60);
  SceneManager::RunStarts();
  for (auto _ : state) SceneManager::RunUpdates();
  // One pass counts as 2000 items with the registered argument, which makes the rate per
  // component.
  state.SetItemsProcessed(state.iterations() * count);
  SceneManager::Reset();
}
BENCHMARK(BM_UpdateComponents)->Arg(2000);

}  // namespace
