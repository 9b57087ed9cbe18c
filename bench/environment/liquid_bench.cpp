// 400 water, 400 lava and 400 ruberoid drops of the game's templates, placed over a ground the way the
// pourers place them and settling: one engine frame (physics step, drop callbacks, the lava flames)
// against one step of the same bodies in raw Box2D, copied from the engine's world as they are poured.
// Both worlds then settle through the same frames before timing, so each has the history of a running
// world (a copy made later would start with freshly laid-out contacts and step faster than any world
// that has been running). They run in alternating blocks; the figure is the median over the iterations,
// so load from other programs on the machine falls on both sides alike.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "bench/headline.h"
#include "bench/timing.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/serial/templates.h"
#include "weapons/drop_spawner.h"
#include "weapons/ruberoid.h"
#include "weapons/water_pool.h"

namespace {

using bench::Median;
using engine::Vec2;
constexpr float kDt = 0.02f;
constexpr int kPerKind = 400;
constexpr int kSettleFrames = 25;  // the drops are landing on the ground and each other when timing starts
constexpr int kFramesPerRun = 50;
constexpr int kBlock = 10;
constexpr float kGroundWidth = 60;

// ---- through the engine ----

engine::GameObject* BuildPour() {
  using namespace engine;
  Random::InitState(5);
  auto* ground = new GameObject("ground");
  ground->tag = "Ground";
  ground->transform()->SetPosition({0, -0.5f});
  ground->AddComponent<BoxCollider2D>()->SetSize({kGroundWidth, 1});
  auto* pool = (new GameObject("WaterPool"))->AddComponent<game::WaterPool>();
  pool->prefab = Templates::Load("Effects/Liquids/WaterDrop");
  pool->lavaPrefab = Templates::Load("Effects/Liquids/LavaDrop");
  pool->impactPrefab = Templates::Load("Effects/Liquids/Impact");
  pool->ruberoidPrefab = Templates::Load("Effects/Liquids/RuberoidDrop");
  Engine::Tick(kDt);  // fills the pool
  // Ruberoid set in a strip along the ground; water and lava in two heaps above it, as a held finger
  // leaves them (within the pourer's spread of a moving point).
  for (int i = 0; i < kPerKind; ++i) {
    GameObject* tar = pool->GetRuberoid();
    tar->transform()->SetPosition({-20 + i * 0.1f, 0.1f, game::DropSpawner::kPouredDepth});
    game::Ruberoid::SetInPlace(tar);
    tar->SetActive(true);
    tar->transform()->SetParent(ground->transform());
    pool->AddRuberoidToActive(tar);
  }
  for (int i = 0; i < kPerKind; ++i) {
    Vec2 spread = Random::insideUnitCircle() * game::DropSpawner::kSpread;
    GameObject* water = pool->GetWater();
    water->transform()->SetPosition({-8 + (i % 20) * 0.3f + spread.x, 1 + (i / 20) * 0.3f + spread.y, 0});
    water->SetActive(true);
    GameObject* lava = pool->GetLava();
    lava->transform()->SetPosition(
        {4 + (i % 20) * 0.35f + spread.x, 1 + (i / 20) * 0.35f + spread.y, game::DropSpawner::kPouredDepth});
    lava->SetActive(true);
  }
  return pool->gameObject();
}

// ---- the same bodies in raw Box2D ----

void AddCircle(b2Body* body, const engine::CircleCollider2D* c, Vec2 at) {
  float scale = std::max(std::abs(c->transform()->lossyScale().x), std::abs(c->transform()->lossyScale().y));
  b2CircleShape circle;
  circle.m_radius = c->radius() * scale;
  circle.m_p.Set(at.x, at.y);
  b2FixtureDef fd;
  fd.shape = &circle;
  fd.density = c->density();
  fd.friction = c->sharedMaterial().friction;
  fd.restitution = c->sharedMaterial().bounciness;
  fd.isSensor = c->isTrigger();
  body->CreateFixture(&fd);
}

// Copies the ground, every ruberoid drop (a fixed circle on a static body of its own, as the engine keeps
// a collider without a body) and every water and lava drop (bodies with their mass, drag, gravity scale,
// rotation lock, velocity and the trigger of a burning drop's flame) from the engine.
void BuildRaw(b2World& world, const engine::GameObject* pool) {
  using namespace engine;
  b2BodyDef groundDef;
  groundDef.position.Set(0, -0.5f);
  b2Body* ground = world.CreateBody(&groundDef);
  b2PolygonShape box;
  box.SetAsBox(kGroundWidth / 2, 0.5f);
  ground->CreateFixture(&box, 0);
  for (auto* c : FindObjectsOfType<CircleCollider2D>()) {
    if (!c->transform()->IsChildOf(pool->transform()) && !c->gameObject()->GetComponent<game::Ruberoid>()) continue;
    Vec2 p(c->transform()->position());
    Rigidbody2D* rb = c->attachedRigidbody();
    if (!rb) {
      b2BodyDef tarDef;
      tarDef.position.Set(p.x, p.y);
      AddCircle(world.CreateBody(&tarDef), c, {});
      continue;
    }
    if (rb->gameObject() != c->gameObject()) continue;  // a flame, added with its drop
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(p.x, p.y);
    def.linearVelocity.Set(rb->velocity().x, rb->velocity().y);
    def.linearDamping = rb->drag();
    def.angularDamping = rb->angularDrag();
    def.gravityScale = rb->gravityScale();
    def.fixedRotation = rb->freezeRotation();
    b2Body* body = world.CreateBody(&def);
    for (auto* part : rb->gameObject()->GetComponentsInChildren<CircleCollider2D>())
      AddCircle(body, part, Vec2(part->transform()->position()) - p);
    b2MassData md;
    body->GetMassData(&md);
    md.I *= rb->mass() / md.mass;
    md.mass = rb->mass();
    body->SetMassData(&md);
  }
}

void BM_Drops1200(benchmark::State& state) {
  std::vector<double> frame, raw, ratios;
  for (auto _ : state) {
    state.PauseTiming();
    const engine::GameObject* pool = BuildPour();
    auto world = std::make_unique<b2World>(b2Vec2(0, -9.81f));
    world->SetContinuousPhysics(false);  // the engine steps these bodies discretely too
    BuildRaw(*world, pool);
    for (int i = 0; i < kSettleFrames; ++i) {
      engine::Engine::Tick(kDt);
      world->Step(kDt, 8, 3);
    }
    state.ResumeTiming();
    auto [frameUs, rawUs] = bench::AlternatingBlocks(
        kFramesPerRun, kBlock, [] { engine::Engine::Tick(kDt); }, [&] { world->Step(kDt, 8, 3); });
    frame.push_back(frameUs / kFramesPerRun);
    raw.push_back(rawUs / kFramesPerRun);
    ratios.push_back(frameUs / rawUs);
    state.PauseTiming();
    world.reset();
    engine::Engine::Reset();
    state.ResumeTiming();
  }
  state.counters["frame_us"] = Median(frame);
  state.counters["box2d_step_us"] = Median(raw);
  bench::Headline("liquid.drops1200.frame.us", Median(frame));
  bench::Headline("liquid.drops1200.box2d.step.us", Median(raw));
  bench::Headline("liquid.drops1200.ratio_to_box2d", Median(ratios));
}

}  // namespace

BENCHMARK(BM_Drops1200)->Unit(benchmark::kMillisecond)->Iterations(7);
