// Road path queries: the per-frame costs of a car and its props on a ~150-unit, 10-anchor road.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/path/bezier_path.h"

namespace {

using hl::BezierPath;
using hl::Vector3;

const BezierPath& BenchRoad() {
  static const BezierPath road({{0, 0, 0}, {0, 0, 15}, {6, 1, 30}, {14, 2, 44}, {12, 2, 60}, {2, 1, 74},
                                {-8, 0, 88}, {-6, 0, 104}, {4, 1, 118}, {8, 0, 134}});
  return road;
}

// Distances spread over the road (and a little past both ends), stepped through in turn.
std::vector<float> QueryDistances(float length) {
  std::vector<float> d(1024);
  for (size_t i = 0; i < d.size(); ++i) d[i] = -2.0f + (length + 4.0f) * static_cast<float>((i * 389) % 1024) / 1024.0f;
  return d;
}

void BM_PathPointAtDistance(benchmark::State& state) {
  const BezierPath& road = BenchRoad();
  const auto distances = QueryDistances(road.length());
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(road.GetPointAtDistance(distances[i], hl::EndOfPathInstruction::Stop));
    i = (i + 1) & 1023;
  }
}
BENCHMARK(BM_PathPointAtDistance);

void BM_PathRotationAtDistance(benchmark::State& state) {
  const BezierPath& road = BenchRoad();
  const auto distances = QueryDistances(road.length());
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(road.GetRotationAtDistance(distances[i], hl::EndOfPathInstruction::Loop));
    i = (i + 1) & 1023;
  }
}
BENCHMARK(BM_PathRotationAtDistance);

// Run once per shape change per follower.
void BM_PathClosestDistance(benchmark::State& state) {
  const BezierPath& road = BenchRoad();
  const auto distances = QueryDistances(road.length());
  size_t i = 0;
  for (auto _ : state) {
    Vector3 p = road.GetPointAtDistance(distances[i]) + Vector3{0.5f, 0.2f, 0};
    benchmark::DoNotOptimize(road.GetClosestDistanceAlongPath(p));
    i = (i + 1) & 1023;
  }
}
BENCHMARK(BM_PathClosestDistance);

// Building the path and its arc-length table (once per level).
void BM_PathBuild(benchmark::State& state) {
  const auto anchors = BenchRoad().anchors();
  for (auto _ : state) benchmark::DoNotOptimize(BezierPath(anchors).length());
}
BENCHMARK(BM_PathBuild);

}  // namespace
