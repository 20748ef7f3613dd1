/*
 * Keeps a list of particles that Simulate advances and Record turns into quads facing the camera.
 * Each step moves and ages the living first and emits afterwards, so a new particle is first drawn
 * at its start point with age 0. Bursts, the continuous rate and direct calls all go through Emit,
 * where the particle limit holds. `emitting_` ends with the cycle of a system that does not loop,
 * while `playing_` lasts until its particles are gone.
 */
#include "engine/render/effects/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/base/clock.h"
#include "engine/render/effects/particle_shape.h"
#include "engine/scene/game_object.h"

namespace hl {
namespace {
constexpr float kGravity = 9.81f;

// Seeds follow the order of construction, so a run that constructs its systems in the same order
// gets the same seeds.
uint32_t NextSeed() {
  static uint32_t counter = 0;
  return 0x9E3779B9u * ++counter + 12345u;
}
}  // namespace

ParticleSystem::ParticleSystem() : random_(NextSeed()) {}

// A copy keeps the settings and particles but draws its own random numbers.
ParticleSystem::ParticleSystem(const ParticleSystem& o)
    : RendererBehaviour<ParticleSystem>(o),
      main(o.main),
      emission(o.emission),
      shape(o.shape),
      sizeOverLifetime(o.sizeOverLifetime),
      colorOverLifetime(o.colorOverLifetime),
      particles_(o.particles_),
      random_(NextSeed()),
      playing_(o.playing_),
      emitting_(o.emitting_),
      time_(o.time_),
      emitCarry_(o.emitCarry_) {}

MaterialPtr ParticleSystem::DefaultMaterial() const {
  auto m = Material::Create("Particles/Alpha");
  m->SetMainTexture(Texture::SoftDot());
  return m;
}

void ParticleSystem::OnRendererEnable() {
  if (main.playOnAwake) Play();
}

void ParticleSystem::OnRendererDisable() { Stop(true); }

void ParticleSystem::Play() {
  if (playing_) return;
  playing_ = true;
  emitting_ = true;
  // Particles left from an earlier run stay alive; only the cycle clock and the emission remainder
  // restart.
  time_ = 0;
  emitCarry_ = 0;
}

void ParticleSystem::Stop(bool clear) {
  // Living particles still move after this, because Simulate goes on while IsAlive() finds any.
  playing_ = false;
  emitting_ = false;
  if (clear) Clear();
}

float ParticleSystem::Pick(const ParticleRange& r) {
  // Equal bounds use up no random number, so widening a fixed value to a range shifts every later
  // draw of this system.
  if (r.min == r.max) return r.min;
  return r.min + (r.max - r.min) * std::uniform_real_distribution<float>(0.0f, 1.0f)(random_);
}

void ParticleSystem::EmitOne(const Matrix4& toWorld, bool world) {
  // Particles over the limit are dropped, not put off until there is room.
  if (static_cast<int>(particles_.size()) >= main.maxParticles) return;
  ShapeSample s = SampleShape(shape, random_);
  Particle p;
  float speed = Pick(main.startSpeed);
  if (world) {
    p.position = Vector3(toWorld * Vector4(s.position, 1));
    // A w of 0 leaves out the object's translation, and normalising keeps its scale from changing
    // the speed.
    p.velocity = Math::Normalize(Vector3(toWorld * Vector4(s.direction, 0))) * speed;
  } else {
    p.position = s.position;
    p.velocity = s.direction * speed;
  }
  // Record divides by the lifetime, so it must stay above zero.
  p.lifetime = std::max(Pick(main.startLifetime), 1e-4f);
  p.size = Pick(main.startSize);
  float t = std::uniform_real_distribution<float>(0.0f, 1.0f)(random_);
  p.color = Color::Lerp(main.startColor.min, main.startColor.max, t);
  particles_.push_back(p);
}

void ParticleSystem::Emit(int count) {
  if (count <= 0) return;
  const Matrix4& toWorld = transform().localToWorldMatrix();
  bool world = main.simulationSpace == ParticleSystemSimulationSpace::World;
  for (int i = 0; i < count; ++i) EmitOne(toWorld, world);
}

void ParticleSystem::RunBursts(float from, float to) {
  if (!emission.enabled) return;
  // The span includes its start but not its end, so a burst on the border of two steps fires once:
  // 0 to 0.5 leaves a burst at 0.5 to the next step.
  for (const Burst& b : emission.bursts)
    if (b.time >= from && b.time < to) Emit(b.count);
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

void ParticleSystem::Simulate(float dt) {
  if (dt < 0) dt = 0;
  if (!IsAlive()) return;

  // Move and age the living particles.
  Vector3 gravity(0, -kGravity * main.gravityModifier, 0);
  // Gravity pulls down in the world, while local particles keep their velocity in the object's
  // frame.
  if (main.simulationSpace == ParticleSystemSimulationSpace::Local)
    gravity = transform().InverseTransformDirection(gravity);
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // The last particle fills the gap, so removal is cheap but the order changes. `i` stays put
      // because the particle moved in has not been stepped yet.
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    ++i;
  }

  // Emit for this step of the cycle.
  if (playing_ && emitting_) {
    // The lower bound keeps fmod below from dividing by zero.
    float duration = std::max(main.duration, 1e-3f);
    float from = time_, to = time_ + dt;
    float emitSpan = dt;
    if (to >= duration) {
      if (main.looping) {
        RunBursts(from, duration);
        // With a duration of 5, a step of 0.3 from 4.9 runs the bursts from 4.9 to 5, wraps to 0.2
        // and runs those from 0 to 0.2.
        to = std::fmod(to - duration, duration);
        RunBursts(0, to);
      } else {
        RunBursts(from, duration + 1e-6f);
        // The continuous rate counts only the time left in the cycle: 0.1 s of a 0.3 s step that
        // starts at 4.9 of 5.
        emitSpan = duration - from;
        to = duration;
        emitting_ = false;
      }
    } else {
      RunBursts(from, to);
    }
    time_ = to;
    if (emission.enabled && emission.rateOverTime > 0) {
      // The fraction is carried over, so low rates work at any frame rate: 10 per second at 0.016
      // s adds 0.16 a step, and the seventh step reaches 1.12, emits one and keeps 0.12.
      emitCarry_ += emission.rateOverTime * std::max(emitSpan, 0.0f);
      int n = static_cast<int>(emitCarry_);
      emitCarry_ -= static_cast<float>(n);
      Emit(n);
    }
  }
  if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::Record(RenderQueue& queue, const RenderView& view) {
  if (particles_.empty()) return;
  // Called for its effect: `sharedMaterial` is dereferenced just below.
  if (!sharedMaterial) material();
  const Matrix4& toWorld = transform().localToWorldMatrix();
  bool local = main.simulationSpace == ParticleSystemSimulationSpace::Local;
  // The whole system is queued at one depth, that of its object; particles are not sorted among
  // themselves.
  queue.BeginDynamic(*sharedMaterial, view.Depth(transform().position()), sortingOrder);
  for (const Particle& p : particles_) {
    float t = p.age / p.lifetime;
    float size = p.size * (sizeOverLifetime.enabled ? Math::Lerp(1.0f, sizeOverLifetime.endSize, t) : 1.0f);
    Color c = p.color;
    if (colorOverLifetime.enabled) {
      Color k = Color::Lerp(colorOverLifetime.startColor, colorOverLifetime.endColor, t);
      c = Color(c.r * k.r, c.g * k.g, c.b * k.b, c.a * k.a);
    }
    // Local particles follow the object through its matrix here. Their size does not take on the
    // object's scale in either space.
    Vector3 center = local ? Vector3(toWorld * Vector4(p.position, 1)) : p.position;
    Vector3 r = view.right * (size * 0.5f), u = view.up * (size * 0.5f);
    uint32_t a = queue.PushVertex(center - r + u, {0, 0}, c);
    uint32_t b = queue.PushVertex(center + r + u, {1, 0}, c);
    uint32_t d = queue.PushVertex(center + r - u, {1, 1}, c);
    uint32_t e = queue.PushVertex(center - r - u, {0, 1}, c);
    queue.PushQuad(a, b, d, e);
  }
  queue.EndDynamic();
}

}  // namespace hl
