// Tweens: one manager update with many running tweens, and the cost of building and recycling.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/scene/scene.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"

namespace {

using namespace hl;

constexpr float kFrame = 1.0f / 60.0f;

// One update of N running float tweens (getter / setter, default ease, endless ping-pong so
// they never finish during the run).
void BM_Tweens(benchmark::State& state) {
  TweenManager::Instance().Reset();
  const int n = static_cast<int>(state.range(0));
  std::vector<float> values(n, 0.0f);
  for (int i = 0; i < n; ++i) {
    float& v = values[i];
    Tween::To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f + i * 0.001f, 1.0f + i * 0.0003f)
        .SetLoops(-1, LoopType::Yoyo);
  }
  TweenManager::Instance().Update(kFrame, kFrame);  // all started
  for (auto _ : state) {
    TweenManager::Instance().Update(kFrame, kFrame);
    benchmark::DoNotOptimize(values.data());
  }
  state.SetItemsProcessed(state.iterations() * n);
  TweenManager::Instance().Reset();
}
BENCHMARK(BM_Tweens)->Arg(1000)->Arg(10000);

// One update of N transform position tweens, each on its own object.
void BM_TransformTweens(benchmark::State& state) {
  SceneManager::Reset();
  TweenManager::Instance().Reset();
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    GameObject* o = GameObject::Create("mover");
    o->transform().SetPosition({static_cast<float>(i), 0, 0});
    Tween::Move(o->transform(), {static_cast<float>(i), 5, 10}, 0.5f + i * 0.0001f).SetLoops(-1, LoopType::Yoyo);
  }
  TweenManager::Instance().Update(kFrame, kFrame);
  for (auto _ : state) TweenManager::Instance().Update(kFrame, kFrame);
  state.SetItemsProcessed(state.iterations() * n);
  TweenManager::Instance().Reset();
  SceneManager::Reset();
}
BENCHMARK(BM_TransformTweens)->Arg(1000);

// One update of N looping sequences (move, wait, move back), as the hazards run them.
void BM_Sequences(benchmark::State& state) {
  SceneManager::Reset();
  TweenManager::Instance().Reset();
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    GameObject* o = GameObject::Create("hammer");
    Transform& t = o->transform();
    Sequence::Create()
        .Append(Tween::Rotate(t, {0, 0, 60}, 0.5f))
        .AppendInterval(0.3f)
        .Append(Tween::Rotate(t, {0, 0, 0}, 0.5f).SetEase(Ease::InCirc))
        .SetLoops(-1, LoopType::Restart);
  }
  TweenManager::Instance().Update(kFrame, kFrame);
  for (auto _ : state) TweenManager::Instance().Update(kFrame, kFrame);
  state.SetItemsProcessed(state.iterations() * n);
  TweenManager::Instance().Reset();
  SceneManager::Reset();
}
BENCHMARK(BM_Sequences)->Arg(1000);

// Building N short tweens and running them to their end, so the pool recycles them.
void BM_TweenBuildAndRecycle(benchmark::State& state) {
  TweenManager::Instance().Reset();
  const int n = static_cast<int>(state.range(0));
  std::vector<float> values(n, 0.0f);
  for (auto _ : state) {
    for (int i = 0; i < n; ++i) {
      float& v = values[i];
      Tween::To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, kFrame);
    }
    TweenManager::Instance().Update(kFrame, kFrame);  // all finish and are recycled
  }
  state.SetItemsProcessed(state.iterations() * n);
  TweenManager::Instance().Reset();
}
BENCHMARK(BM_TweenBuildAndRecycle)->Arg(1000);

}  // namespace
