/*
 * Steps particle systems through frames and checks emission, lifetime, play state, shape,
 * simulation space and drawing. Rates and bursts act as frames advance, while Emit adds particles
 * at once, so tests that call Emit can look at them before time has moved them. Make sets the
 * fields after the component has been added, and each test adjusts them further before its first
 * frame. Systems loop unless a test turns that off.
 */
#include <gtest/gtest.h>

#include "engine/render/effects/particle_system.h"
#include "engine/render/materials/primitive_meshes.h"
#include "engine/render/system/render_system.h"
#include "render_test_scene.h"
#include "tests/support/frame_driver.h"

using namespace hl;

class ParticleSystemTest : public ::testing::Test {
 protected:
  // Rate 0 leaves emission to bursts or Emit. With the default lifetime of 5 s no particle dies in
  // the shorter runs, so particleCount equals the number emitted.
  ParticleSystem& Make(float rate, float lifetime = 5.0f) {
    GameObject* o = GameObject::Create("Particles");
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->emission.rateOverTime = rate;
    ps->main.startLifetime = lifetime;
    ps->main.duration = 5.0f;
    return *ps;
  }
  test::FrameDriver frames;
};

TEST_F(ParticleSystemTest, RateOverTimeEmitsThatManyPerSecond) {
  struct Case {
    float rate, seconds;
    int expected;
  } cases[] = {{10, 1, 10}, {10, 0.5f, 5}, {30, 2, 60}, {0, 1, 0}};
  for (const Case& c : cases) {
    // Each case needs a fresh scene, or systems from earlier cases would go on running beside the
    // new one.
    SceneManager::Reset();
    ParticleSystem& ps = Make(c.rate);
    frames.Seconds(c.seconds);
    // The tolerance of 1 allows for frame steps that don't add up exactly to the asked time.
    EXPECT_NEAR(ps.particleCount(), c.expected, 1) << c.rate << "/s for " << c.seconds << " s";
  }
}

TEST_F(ParticleSystemTest, BurstsFireAtTheirTimeInEveryCycle) {
  ParticleSystem& ps = Make(0, 10.0f);
  // The 10 s lifetime outlasts the test, so the count just grows: 30 at the start, 30 + 5 = 35
  // past 0.5 s, and 35 + 30 = 65 once the second 1 s cycle fires its first burst.
  ps.main.duration = 1.0f;
  ps.emission.bursts = {{0.0f, 30}, {0.5f, 5}};
  frames.Frame();
  EXPECT_EQ(ps.particleCount(), 30);
  frames.Seconds(0.5f);
  EXPECT_EQ(ps.particleCount(), 35);
  frames.Seconds(0.5f);  // the next cycle begins
  EXPECT_EQ(ps.particleCount(), 65);
}

TEST_F(ParticleSystemTest, RateZeroStopsEmittingWhileParticlesLiveOut) {
  ParticleSystem& ps = Make(20, 1.0f);
  frames.Seconds(0.5f);
  int alive = ps.particleCount();
  EXPECT_NEAR(alive, 10, 1);
  ps.emission.rateOverTime = 0;
  // At 0.9 s the oldest particle is still under its 1 s lifetime. By 1.6 s even one born at 0.5 s
  // has died. The system counts as playing throughout, because rate 0 is not Stop.
  frames.Seconds(0.4f);
  EXPECT_EQ(ps.particleCount(), alive);  // none born, none old enough to die
  EXPECT_TRUE(ps.isPlaying());
  frames.Seconds(0.7f);
  EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(ParticleSystemTest, OneShotSystemStopsPlayingOnceItsLastParticleDies) {
  ParticleSystem& ps = Make(0, 0.5f);
  ps.main.looping = false;
  ps.main.duration = 1.0f;
  ps.emission.bursts = {{0.0f, 8}};
  frames.Frame();
  EXPECT_EQ(ps.particleCount(), 8);
  // The burst lives 0.5 s but the cycle lasts 1 s, so at 0.6 s the system is empty and still
  // playing. It ends at about 1.1 s, when both have run out.
  frames.Seconds(0.6f);
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_TRUE(ps.isPlaying());  // the duration has not run out yet
  frames.Seconds(0.5f);
  EXPECT_FALSE(ps.isPlaying());
  frames.Seconds(2.0f);
  EXPECT_EQ(ps.particleCount(), 0);  // no second cycle
}

TEST_F(ParticleSystemTest, PlayStopAndClear) {
  ParticleSystem& ps = Make(10);
  ps.main.playOnAwake = false;
  // The component already sits on an active object when playOnAwake is cleared, so this Stop is
  // what makes sure the first second passes without emission.
  ps.Stop(true);
  frames.Seconds(1.0f);
  EXPECT_EQ(ps.particleCount(), 0);
  ps.Play();
  frames.Seconds(1.0f);
  int n = ps.particleCount();
  EXPECT_GT(n, 0);
  ps.Stop();
  EXPECT_FALSE(ps.isPlaying());
  frames.Seconds(1.0f);
  EXPECT_EQ(ps.particleCount(), n);  // stopped emitting, particles still alive
  ps.Clear();
  EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(ParticleSystemTest, PlayOnAwakeStartsWhenShownAndHidingClears) {
  auto tmpl = GameObject::CreateTemplate("Effect");
  auto* proto = tmpl->AddComponent<ParticleSystem>();
  proto->emission.rateOverTime = 60;
  GameObject& effect = Instantiate(*tmpl);
  auto* ps = effect.GetComponent<ParticleSystem>();
  EXPECT_TRUE(ps->isPlaying());
  frames.Seconds(0.5f);
  EXPECT_GT(ps->particleCount(), 0);
  effect.SetActive(false);
  EXPECT_EQ(ps->particleCount(), 0);
  // Changing the template now affects copies made from here on; the first copy was made with the
  // old value.
  proto->main.playOnAwake = false;
  GameObject& quiet = Instantiate(*tmpl);
  EXPECT_FALSE(quiet.GetComponent<ParticleSystem>()->isPlaying());
}

TEST_F(ParticleSystemTest, MaxParticlesCapsEmission) {
  ParticleSystem& ps = Make(0);
  ps.main.maxParticles = 12;
  ps.emission.bursts = {{0.0f, 50}};
  frames.Frame();
  EXPECT_EQ(ps.particleCount(), 12);
}

TEST_F(ParticleSystemTest, MeshShapeEmitsFromTheMeshSurfaceAlongItsNormals) {
  ParticleSystem& ps = Make(0);
  ps.shape.shapeType = ParticleSystemShapeType::Mesh;
  // A 4 by 2 quad centred on the origin reaches 2 along x and 1 along y, which are the limits
  // checked below. Its normal times the start speed of 1 gives a z velocity of -1.
  ps.shape.mesh = PrimitiveMeshes::Quad(4, 2);  // in the xy plane, facing -z
  ps.main.startSpeed = 1;
  // No frame runs after this, so the positions are still the birth points. One step along the
  // normal would take z away from 0.
  ps.Emit(200);
  ASSERT_EQ(ps.particleCount(), 200);
  for (const auto& p : ps.particles()) {
    EXPECT_NEAR(p.position.z, 0, 1e-5f);
    EXPECT_LE(std::abs(p.position.x), 2.0f + 1e-5f);
    EXPECT_LE(std::abs(p.position.y), 1.0f + 1e-5f);
    EXPECT_NEAR(p.velocity.z, -1, 1e-5f);
  }
}

TEST_F(ParticleSystemTest, WorldSpaceParticlesStayBehindWhenTheSystemMoves) {
  ParticleSystem& local = Make(0);
  ParticleSystem& world = Make(0);
  for (ParticleSystem* ps : {&local, &world}) {
    // With no speed and no shape a particle is born exactly at the system's origin and stays put,
    // so the move below is all that can tell the two spaces apart.
    ps->main.startSpeed = 0;
    ps->shape.enabled = false;
  }
  world.main.simulationSpace = ParticleSystemSimulationSpace::World;
  // Both must emit before the move; a world particle emitted after it would start at x = 5.
  local.Emit(1);
  world.Emit(1);
  local.transform().SetPosition({5, 0, 0});
  world.transform().SetPosition({5, 0, 0});
  frames.Frame();
  EXPECT_EQ(local.particles()[0].position, Vector3(0, 0, 0));  // local: moves with the system
  EXPECT_EQ(world.particles()[0].position, Vector3(0, 0, 0));  // world: stays at the origin
  // Both stored positions read (0, 0, 0) but in different spaces. Converting the local one shows
  // that it has moved to x = 5 in the world.
  EXPECT_EQ(local.transform().TransformPoint(local.particles()[0].position), Vector3(5, 0, 0));
}

TEST_F(ParticleSystemTest, GravityPullsParticlesDown) {
  ParticleSystem& ps = Make(0);
  ps.shape.enabled = false;
  ps.main.startSpeed = 0;
  ps.main.gravityModifier = 1;
  ps.Emit(1);
  frames.Seconds(0.5f);
  // Under 9.81 m/s², 0.5 s gives a speed of about 4.9 and a drop of about 1.2. The looser limits
  // leave room for the error of stepping frame by frame.
  EXPECT_LT(ps.particles()[0].velocity.y, -4.0f);
  EXPECT_LT(ps.particles()[0].position.y, -1.0f);
}

TEST_F(ParticleSystemTest, RecordsOneDrawForAllItsParticles) {
  RenderSystem::UseNullBackend();
  // The scene is not drawn without a camera, so the count would be 0.
  test::MakeCamera();
  ParticleSystem& ps = Make(0);
  ps.Emit(25);
  RenderSystem::Render();
  EXPECT_EQ(RenderSystem::lastFrameDrawCalls(), 1);
}
