/*
 * These tests run a particle system in two ways: through whole engine frames where drawing,
 * collisions or the stop action matter, and through direct simulation steps where only counts and
 * positions do. The shared setup starts a system silent, so the particles counted or sampled come
 * only from the burst, rate or manual emission that a test asks for. Settings are made before
 * playing or emitting.
 */
#include <gtest/gtest.h>

#include "platform/core/scene.h"
#include "platform/physics/box_collider2d.h"
#include "platform/render/particle_system.h"
#include "platform/render/particle_system_renderer.h"
#include "tests/platform/render/render_fixture.h"

using namespace engine;

namespace {
ParticleSystem* MakeSystem() {
  auto* g = new GameObject("particles");
  auto* ps = g->AddComponent<ParticleSystem>();
  ps->main.playOnAwake = false;
  ps->emission.rateOverTime = 0;
  return ps;
}
}  // namespace

// Elapsed time decides each check: after 0.05 s the burst is alive, after 0.55 s its 0.5 s
// lifetime is over but the 1 s duration is not, and after 1.15 s both are.
TEST_F(RenderTest, BurstsEmitOnceAndParticlesDieWithTheirLifetime) {
  ParticleSystem* ps = MakeSystem();
  ps->main.loop = false;
  ps->main.duration = 1;
  ps->main.startLifetime = 0.5f;
  ps->emission.bursts = {{.time = 0, .count = 12}};
  ps->main.stopAction = ParticleSystemStopAction::Destroy;
  // The Ref turns false once the object is destroyed, so the last check can ask it where using ps
  // would touch a dead component.
  Ref<GameObject> obj = ps->gameObject();
  ps->Play();
  Frames(1, 0.05f);
  EXPECT_EQ(ps->particleCount(), 12);
  Frames(10, 0.05f);
  EXPECT_EQ(ps->particleCount(), 0);  // lifetime over, no second burst
  EXPECT_TRUE(ps->isEmitting());
  Frames(12, 0.05f);  // duration over: stops, then the stop action destroys the object
  EXPECT_FALSE(obj);
}

TEST_F(RenderTest, RateOverTimeAndMaxParticles) {
  ParticleSystem* ps = MakeSystem();
  ps->emission.rateOverTime = 50;
  // Longer than the two simulated seconds, so no particle dies of age and the counts show only
  // emission, the cap and clearing.
  ps->main.startLifetime = 10;
  ps->Play();
  ps->Simulate(1);
  EXPECT_NEAR(ps->particleCount(), 50, 1);
  ps->main.maxParticles = 60;
  ps->Emit(100);
  EXPECT_EQ(ps->particleCount(), 60);
  ps->Stop();
  ps->Simulate(1);
  EXPECT_EQ(ps->particleCount(), 60);  // stopping keeps live particles
  ps->Clear();
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(ps->isStopped());
}

TEST_F(RenderTest, WorldSpaceParticlesStayBehindAMovingEmitterAndFallWithGravity) {
  ParticleSystem* ps = MakeSystem();
  ps->main.simulationSpace = ParticleSystemSimulationSpace::World;
  ps->main.startSpeed = 0;
  ps->main.gravityModifier = 1;
  ps->shape.enabled = false;
  ps->Emit(1);
  // Moved only after emitting: the particle was born at x = 0 and must stay there, while one in
  // local space would be carried along to x = 5.
  ps->transform()->SetPosition({5, 0});
  ps->Simulate(1);
  Vec2 p = ps->WorldPosition(ps->particles()[0]);
  EXPECT_NEAR(p.x, 0, 1e-4);
  EXPECT_NEAR(p.y, -9.81f / 2, 0.3f);  // about g t² / 2
}

TEST_F(RenderTest, ParticlesDrawWithTheirStartColour) {
  Camera* cam = MakeCamera(1);
  ParticleSystem* ps = MakeSystem();
  ps->main.startSpeed = 0;
  ps->main.startSize = 0.5f;
  ps->main.startColor = Color{0, 0, 1, 1};
  // With no shape and no speed the particle stays at the origin, the point sampled below.
  ps->shape.enabled = false;
  ps->GetComponent<ParticleSystemRenderer>()->sprite =
      Sprite::Create(Texture2D::Solid(8, 8, {255, 255, 255, 255}), {0, 0, 8, 8});
  ps->Emit(1);
  EXPECT_EQ(PixelAt(Frame(), cam, {0, 0}), (Color32{0, 0, 255, 255}));
}

namespace {
struct HitLog : Behaviour {
  std::vector<GameObject*> others;
  void OnParticleCollision(GameObject* other) override { others.push_back(other); }
};
}  // namespace

// Particles falling on a static box: both sides hear of it, and the events carry the hit.
TEST_F(RenderTest, ParticlesHittingAColliderDeliverCollisionEvents) {
  auto* ground = new GameObject("ground");
  ground->transform()->SetPosition({0, -2});
  ground->AddComponent<BoxCollider2D>()->SetSize({10, 1});
  auto* groundLog = ground->AddComponent<HitLog>();

  ParticleSystem* ps = MakeSystem();
  // Positions are then in world units, so they compare directly with the box's top face.
  ps->main.simulationSpace = ParticleSystemSimulationSpace::World;
  ps->main.startSpeed = 10;
  ps->main.startLifetime = 2;
  ps->shape.enabled = true;
  ps->shape.angle = 0;
  ps->shape.radius = 0;
  ps->shape.rotation = -90;  // straight down
  ps->collision.enabled = true;
  ps->collision.bounce = 0.5f;
  auto* emitterLog = ps->gameObject()->AddComponent<HitLog>();
  ps->Emit(3);
  // At speed 10 the 1.5 units down take 0.15 s; ten steps make 0.2 s, enough to hit and start
  // rising.
  Frames(10, 0.02f);

  ASSERT_FALSE(groundLog->others.empty());
  EXPECT_EQ(groundLog->others.front(), ps->gameObject());
  ASSERT_FALSE(emitterLog->others.empty());
  EXPECT_EQ(emitterLog->others.front(), ground);
  // The particles bounced up off the top face at y = -1.5.
  for (const Particle& p : ps->particles()) {
    EXPECT_GT(p.position.y, -1.5f);
  }
  std::vector<ParticleCollisionEvent> events;
  ps->Emit(1);
  // Re-run one hitting step to read its events.
  for (int i = 0; i < 20 && ps->GetCollisionEvents(ground, events) == 0; ++i) Frames(1, 0.02f);
  ASSERT_FALSE(events.empty());
  EXPECT_NEAR(events[0].intersection.y, -1.5f, 1e-3);
  EXPECT_NEAR(events[0].normal.y, 1, 1e-3);
  // Still downward: the event carries the velocity from before the bounce.
  EXPECT_LT(events[0].velocity.y, 0);
}
