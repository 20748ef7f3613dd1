#pragma once
// ParticleSystem: emits, moves and draws camera-facing particle quads. It simulates in its own
// frame update with Time::deltaTime(), so it runs the same headless; it draws itself (it is a
// Renderer: its material defaults to "Particles/Alpha" with a soft dot).
//
// Play() starts emitting (a no-op while already playing); Stop() ends emission and lets the
// living particles finish; Clear() removes the living particles. A system that does not loop
// stops emitting after `main.duration` and stops playing once its last particle has died.
// Setting `emission.rateOverTime` to 0 ends the continuous emission the same way. Hiding the
// object stops and clears the system; with playOnAwake it starts afresh when shown again.
//
// Shapes emit in the system's local space (its object's transform, then `shape.rotation`):
// sphere and hemisphere outwards (the hemisphere is the +z half), cone from a disc of `radius`
// opening by `angle` along +z, box (`shape.scale`) along +z, mesh from random points on the
// surface of `shape.mesh` along the face normals. Cone emitters aimed up use rotation (-90, 0, 0).
#include <cstdint>
#include <random>
#include <vector>

#include "engine/base/mesh.h"
#include "engine/render/system/renderer.h"

namespace hl {

enum class ParticleSystemSimulationSpace { Local, World };
enum class ParticleSystemShapeType { Sphere, Hemisphere, Cone, Box, Mesh };

// A value picked at random between two bounds for each particle (one value when equal).
struct ParticleRange {
  float min = 0, max = 0;
  ParticleRange(float v = 0) : min(v), max(v) {}
  ParticleRange(float lo, float hi) : min(lo), max(hi) {}
};
struct ParticleColorRange {
  Color min = Color::White(), max = Color::White();
  ParticleColorRange(Color c = Color::White()) : min(c), max(c) {}
  ParticleColorRange(Color a, Color b) : min(a), max(b) {}
};

class ParticleSystem : public RendererBehaviour<ParticleSystem> {
 public:
  struct MainModule {
    float duration = 5.0f;
    bool looping = true;
    ParticleRange startLifetime = 5.0f;
    ParticleRange startSpeed = 5.0f;
    ParticleRange startSize = 1.0f;
    ParticleColorRange startColor;
    float gravityModifier = 0;
    ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
    int maxParticles = 1000;
    bool playOnAwake = true;  // plays whenever the system becomes enabled on an active object
  };
  struct Burst {
    float time = 0;  // seconds into each cycle of `duration`
    int count = 10;
  };
  struct EmissionModule {
    bool enabled = true;
    float rateOverTime = 10.0f;  // particles per second
    std::vector<Burst> bursts;
  };
  struct ShapeModule {
    bool enabled = true;
    ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
    float radius = 1.0f;
    float angle = 25.0f;  // degrees, cone
    Vector3 scale{1, 1, 1};   // box size
    Vector3 rotation{0, 0, 0};  // Euler degrees
    MeshPtr mesh;
  };
  // Size multiplier from 1 at birth to `endSize` at death.
  struct SizeOverLifetimeModule {
    bool enabled = false;
    float endSize = 0;
  };
  // Tint from `startColor` at birth to `endColor` at death (a fade by default).
  struct ColorOverLifetimeModule {
    bool enabled = false;
    Color startColor = Color::White();
    Color endColor{1, 1, 1, 0};
  };

  MainModule main;
  EmissionModule emission;
  ShapeModule shape;
  SizeOverLifetimeModule sizeOverLifetime;
  ColorOverLifetimeModule colorOverLifetime;

  ParticleSystem();
  ParticleSystem(const ParticleSystem& o);

  void Play();
  void Stop(bool clear = false);
  void Clear() { particles_.clear(); }
  // Emits `count` particles at once (within maxParticles).
  void Emit(int count);

  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return playing_ && emitting_; }
  // Playing, or particles still alive.
  bool IsAlive() const { return playing_ || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  // Seconds into the current cycle.
  float time() const { return time_; }
  // Advances the system by `dt` seconds (what the frame update does with Time::deltaTime()).
  void Simulate(float dt);

  struct Particle {
    Vector3 position;  // local or world, by simulationSpace at emission
    Vector3 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 1;
    Color color;
  };
  const std::vector<Particle>& particles() const { return particles_; }

 protected:
  void Update() override;
  void OnRendererEnable() override;
  void OnRendererDisable() override;
  void Record(RenderQueue& queue, const RenderView& view) override;
  MaterialPtr DefaultMaterial() const override;

 private:
  float Pick(const ParticleRange& r);
  void EmitOne(const Matrix4& toWorld, bool world);
  void RunBursts(float from, float to);

  std::vector<Particle> particles_;
  std::mt19937 random_;
  bool playing_ = false;
  bool emitting_ = false;
  float time_ = 0;
  float emitCarry_ = 0;
};

}  // namespace hl
