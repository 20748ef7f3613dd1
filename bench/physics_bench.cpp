// Physics: one contacts step of a level-sized world.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/scene.h"

namespace {

using namespace hl;

// Twelve steps of 0.5236 radians (30 degrees) make one full turn, so the mesh is two rings of 12
// points, radius 0.5 and height 1. Only positions are filled and no triangles, so the collider has
// nothing but points to work from.
MeshPtr Prism() {
  auto mesh = std::make_shared<Mesh>();
  for (int i = 0; i < 12; ++i) {
    float a = i * 0.5236f;
    mesh->positions.push_back({0.5f * std::cos(a), -0.5f, 0.5f * std::sin(a)});
    mesh->positions.push_back({0.5f * std::cos(a), 0.5f, 0.5f * std::sin(a)});
  }
  return mesh;
}

// 300 colliders along a 600-unit road: 240 that stay put (props, coin piles, triggers) and 60
// hazards that swing across the road every step, brushing past the props beside them.
void BM_PhysicsStep(benchmark::State& state) {
  // The scene and the physics world are shared static state, so both are emptied here and again at
  // the end.
  SceneManager::Reset();
  PhysicsWorld::Reset();
  const MeshPtr prism = Prism();
  for (int i = 0; i < 240; ++i) {
    GameObject* o = GameObject::Create("prop");
    // Even props stand at x = -3 and odd ones at x = 3, 2.5 apart, so the last is at z = 597.5. As
    // the shape follows i % 4, boxes and capsules share one side, sphere triggers and prisms the
    // other.
    o->transform().SetPosition({(i % 2 ? 3.0f : -3.0f), 0, i * 2.5f});
    switch (i % 4) {
      case 0: o->AddComponent<BoxCollider>(); break;
      case 1: o->AddComponent<SphereCollider>()->isTrigger = true; break;
      case 2: o->AddComponent<CapsuleCollider>(); break;
      default: o->AddComponent<MeshCollider>()->SetSharedMesh(prism); break;
    }
  }
  std::vector<Transform*> hazards;
  for (int i = 0; i < 60; ++i) {
    GameObject* o = GameObject::Create("hazard");
    o->transform().SetPosition({0, 0, i * 10.0f + 1});
    o->AddComponent<BoxCollider>()->SetSize({3, 1, 0.5f});
    hazards.push_back(&o->transform());
  }
  float t = 0;
  for (auto _ : state) {
    t += 1.0f / 60;
    for (size_t i = 0; i < hazards.size(); ++i) {
      Transform* h = hazards[i];
      // Adding i to the phase spreads the swings, so the hazards do not all reach the same side in
      // one step. At 1/60 per step a swing takes about 126 steps, and its 3.5 reach carries the
      // box centre past the props at 3.
      h->SetPosition({3.5f * std::sin(t * 3 + i), 0, i * 10.0f + 1});
      h->SetRotation(Math::Euler(0, t * 90 + i * 7, 0));
    }
    PhysicsWorld::Step();
  }
  benchmark::DoNotOptimize(PhysicsWorld::TouchingPairCount());
  // The counters have to be read before the resets below empty the world.
  state.counters["touching"] = static_cast<double>(PhysicsWorld::TouchingPairCount());
  state.counters["colliders"] = static_cast<double>(PhysicsWorld::ColliderCount());
  SceneManager::Reset();
  PhysicsWorld::Reset();
}
BENCHMARK(BM_PhysicsStep);

}  // namespace
