// One frame of 50 auto-aiming guns with 200 projectiles and their tracers in flight (the 50 pooled
// bullets and 150 shotgun pellets): through the game's firearms and bullets, and as the same bodies in
// raw Box2D with the same per-frame work (a velocity write per projectile, a circle query per gun, one
// step). Both worlds exist at once and step in alternating blocks; the figures are medians.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <memory>
#include <vector>

#include "bench/headline.h"
#include "bench/timing.h"
#include "weapons/bullet_pool.h"
#include "foundation/pools/bullet_tracer_pool.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/line_renderer.h"
#include "weapons/bullet.h"
#include "weapons/shotgun.h"

namespace {

// Measures what the game's weapon code costs per frame over bare physics. BuildGame sets up pools
// and guns and fires until the projectiles are in the air, while RawScene places equivalent bodies
// directly; BM_Bullets then steps the two in turn and takes medians over its iterations. The game
// side lives in engine-wide state, so each iteration must end with Engine::Reset before the next
// BuildGame. The counts and sizes below feed both sides and have to change together.
constexpr int kGuns = 50;
constexpr int kShotguns = 10;
constexpr int kPelletsPerShotgun = 15;
// Must equal what BuildGame fires: 10 shotguns × 15 pellets + 40 single shots + 10 repeat shots =
// 200.
constexpr int kProjectiles = 200;
constexpr float kSpacing = 3;
constexpr float kAimRadius = 10;
constexpr float kDt = 0.02f;
// Keep this a multiple of kBlock: AlternatingBlocks runs whole blocks, so 55 would run 60 frames
// and the division by kFramesPerRun would overstate the frame time.
constexpr int kFramesPerRun = 50;
constexpr int kBlock = 10;
constexpr float kBulletSpeed = 20;  // m/s, slow enough that every projectile flies the whole run
constexpr int kBulletLayer = 10;

using bench::Median;

// Centres the row near x = 0: gun 0 stands at -75 and gun 49 at 72.
float GunX(int i) { return (i - kGuns / 2) * kSpacing; }

// ---- raw Box2D ----

struct RawScene {
  b2World world{b2Vec2(0, 0)};
  std::vector<b2Body*> projectiles;
  std::vector<b2Vec2> guns;
  // Runs parallel to projectiles: entry i is the velocity Frame writes to body i.
  std::vector<b2Vec2> velocities;

  RawScene() {
    b2PolygonShape box;
    box.SetAsBox(0.5f, 0.15f);
    for (int i = 0; i < kGuns; ++i) {
      b2BodyDef def;
      def.position.Set(GunX(i), 0);
      world.CreateBody(&def)->CreateFixture(&box, 0);
      guns.push_back(def.position);
    }
    b2CircleShape circle;
    circle.m_radius = 0.04f;
    for (int i = 0; i < kProjectiles; ++i) {
      b2BodyDef def;
      def.type = b2_dynamicBody;
      def.bullet = true;
      // Rows of 50, one projectile per gun in each. Projectile 120 falls in column 20, row 2, at x
      // = -15 + 0.5 = -14.5 and y = 1 + 0.6 = 1.6.
      def.position.Set(GunX(i % kGuns) + 0.5f, 1 + 0.3f * static_cast<float>(i / kGuns));
      b2Body* body = world.CreateBody(&def);
      b2FixtureDef fd;
      fd.shape = &circle;
      fd.density = 1;
      fd.filter.groupIndex = -1;  // projectiles pass through each other
      body->CreateFixture(&fd);
      projectiles.push_back(body);
      // i % 5 - 2 runs from -2 to 2, so the sideways speed lies between -0.4 and 0.4 and the paths
      // fan out slightly.
      velocities.emplace_back(0.2f * static_cast<float>(i % 5 - 2), kBulletSpeed);
    }
  }

  // Does the exact half of a circle query. QueryAABB reports fixtures by bounding box alone, so
  // each one is tested here against the circle itself; returning true keeps the query going to the
  // next fixture.
  struct Overlaps : b2QueryCallback {
    b2CircleShape circle;
    b2Transform at;
    int hits = 0;
    bool ReportFixture(b2Fixture* f) override {
      hits += b2TestOverlap(&circle, 0, f->GetShape(), 0, at, f->GetBody()->GetTransform());
      return true;
    }
  };

  // Velocities are written before the queries and the step, so the step moves the projectiles at
  // their set speed whatever earlier contacts did to them.
  void Frame() {
    for (size_t i = 0; i < projectiles.size(); ++i) projectiles[i]->SetLinearVelocity(velocities[i]);
    Overlaps q;
    q.circle.m_radius = kAimRadius;
    for (const b2Vec2& g : guns) {
      q.at.Set(g, 0);
      b2AABB box;
      box.lowerBound = g - b2Vec2(kAimRadius, kAimRadius);
      box.upperBound = g + b2Vec2(kAimRadius, kAimRadius);
      world.QueryAABB(&q, box);
    }
    // Hits add up over all guns and are handed to the library so that the compiler cannot drop the
    // queries.
    benchmark::DoNotOptimize(q.hits);
    world.Step(kDt, 8, 3);
  }
};

// ---- through the game ----

engine::GameObject* BulletTemplate() {
  using namespace engine;
  auto* t = new GameObject("bullet");
  t->layer = kBulletLayer;
  auto* body = t->AddComponent<Rigidbody2D>();
  body->SetGravityScale(0);
  t->AddComponent<CircleCollider2D>()->SetRadius(0.04f);
  t->AddComponent<game::Bullet>();
  // Switched off once its components are in place: it serves as the prefab for the pool and the
  // guns and should not fly itself.
  t->SetActive(false);
  return t;
}

void BuildGame() {
  using namespace engine;
  Physics2D::SetGravity({0, 0});
  // Matches the negative group index on the raw side, where projectiles ignore each other too.
  Physics2D::IgnoreLayerCollision(kBulletLayer, kBulletLayer);
  GameObject* bullet = BulletTemplate();
  auto* pool = new GameObject("BulletPool");
  // Inactive while the component is added, so the prefab is already set when the pool becomes
  // active.
  pool->SetActive(false);
  pool->AddComponent<game::BulletPool>()->prefab = bullet;
  pool->SetActive(true);
  auto* tracer = new GameObject("tracer");
  tracer->AddComponent<LineRenderer>()->useWorldSpace = false;
  tracer->SetActive(false);
  auto* tracers = new GameObject("BulletTracerPool");
  tracers->AddComponent<game::BulletTracerPool>()->Prefab = tracer;

  std::vector<game::GunshotWeapon*> guns;
  for (int i = 0; i < kGuns; ++i) {
    auto* g = new GameObject("gun");
    g->transform()->SetPosition({GunX(i), 0});
    g->transform()->SetRotation(90);  // muzzles up: the shots fly clear of every gun
    g->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
    g->AddComponent<BoxCollider2D>()->SetSize({1, 0.3f});
    game::GunshotWeapon* gun =
        i < kShotguns ? g->AddComponent<game::Shotgun>() : g->AddComponent<game::GunshotWeapon>();
    // Adds a child at x along the gun's own axis. After the 90 degree turn, the muzzle at 0.5 sits
    // above the "behind" point at 0.4, so the line from one to the other points up.
    auto point = [g](const char* name, float x) {
      auto* c = new GameObject(name);
      c->transform()->SetParent(g->transform(), false);
      c->transform()->SetLocalPosition({x, 0});
      return c->transform();
    };
    gun->bulletPosition = point("muzzle", 0.5f);
    gun->bulletDirectionPosition = point("behind", 0.4f);
    gun->bulletPrefab = bullet;
    gun->BulletSpeed = kBulletSpeed * 10;
    gun->BulletDistance = 1000;
    gun->FireRate = 0;
    gun->WeaponRecoil = 0;
    gun->autoAimRadius = kAimRadius;
    if (auto* shotgun = dynamic_cast<game::Shotgun*>(gun)) {
      shotgun->bulletCount = kPelletsPerShotgun;
      // One offset per pellet, from -7 to 7 for 15 pellets, symmetric about the middle one. The -7
      // is tied to that count.
      for (int p = 0; p < kPelletsPerShotgun; ++p) shotgun->bulletsOffset.push_back(static_cast<float>(p - 7));
    }
    guns.push_back(gun);
  }
  Engine::Tick(kDt);                                  // starts everything
  for (game::GunshotWeapon* gun : guns) gun->Fire();  // 10 shotguns × 15 pellets, 40 pooled bullets
  Engine::Tick(kDt);
  // Guns 10 to 19 are the first ten that are not shotguns. Their second shot comes after a tick
  // and lifts the 190 projectiles of the first round to 200.
  for (int i = kShotguns; i < 2 * kShotguns; ++i) guns[static_cast<size_t>(i)]->Fire();  // the other 10 pooled
  for (game::GunshotWeapon* gun : guns) gun->AutoAim();
  Engine::Tick(kDt);
}

// Counts active bullets only, which leaves out the switched-off template and any bullet waiting
// unused.
int Flying() {
  int n = 0;
  for (game::Bullet* b : engine::FindObjectsOfType<game::Bullet>()) n += b->gameObject()->activeInHierarchy();
  return n;
}

void BM_Bullets(benchmark::State& state) {
  std::vector<double> game, raw, ratios;
  int flying = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto scene = std::make_unique<RawScene>();
    BuildGame();
    // Taken before the timed frames, so the projectiles counter shows whether the setup reached
    // its 200.
    flying = Flying();
    state.ResumeTiming();
    auto [gameUs, rawUs] = bench::AlternatingBlocks(
        kFramesPerRun, kBlock, [] { engine::Engine::Tick(kDt); }, [&] { scene->Frame(); });
    game.push_back(gameUs / kFramesPerRun);
    raw.push_back(rawUs / kFramesPerRun);
    // The ratio is formed within one iteration, where both sides met the same machine load; its
    // median need not equal the ratio of the two medians.
    ratios.push_back(gameUs / rawUs);
    state.PauseTiming();
    scene.reset();
    engine::Engine::Reset();
    state.ResumeTiming();
  }
  state.counters["frame_us"] = Median(game);
  state.counters["box2d_frame_us"] = Median(raw);
  state.counters["projectiles"] = flying;
  bench::Headline("weapons.bullets200.frame.us", Median(game));
  bench::Headline("weapons.bullets200.box2d.frame.us", Median(raw));
  bench::Headline("weapons.bullets200.ratio_to_box2d", Median(ratios));
}

}  // namespace

// Nine iterations give nine samples per figure; with an odd number the median is a measured value,
// not an average of two.
BENCHMARK(BM_Bullets)->Unit(benchmark::kMillisecond)->Iterations(9);
