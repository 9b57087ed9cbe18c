// One fixed step of N ragdoll-like figures (15 boxes, 14 limited hinges) on a ground box: through the
// engine's physics layer and with raw Box2D calls, built from the same figure table. Both worlds exist
// at once and step in alternating blocks, so load from other programs on the machine falls on both
// sides alike, and the figures are medians over the blocks of all iterations, which a burst of load on
// a few blocks does not move.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/headline.h"
#include "bench/timing.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/hinge_joint2d.h"
#include "platform/physics/rigidbody2d.h"

namespace {

struct Part {
  float x, y, w, h;
  int parent;          // index of the part it hangs from, -1 for the root
  float jx, jy;        // joint pivot, figure space
  float lower, upper;  // degrees
};

// Pelvis, spine ×3, neck, head, two arms (upper, lower, hand), two legs (thigh, shin).
constexpr Part kFigure[15] = {
    {0, 1.0f, 0.3f, 0.2f, -1, 0, 0, 0, 0},
    {0, 1.2f, 0.28f, 0.2f, 0, 0, 1.1f, -15, 15},
    {0, 1.4f, 0.3f, 0.2f, 1, 0, 1.3f, -15, 15},
    {0, 1.6f, 0.34f, 0.2f, 2, 0, 1.5f, -15, 15},
    {0, 1.75f, 0.08f, 0.1f, 3, 0, 1.7f, -20, 20},
    {0, 1.9f, 0.2f, 0.2f, 4, 0, 1.8f, -30, 30},
    {-0.25f, 1.5f, 0.08f, 0.25f, 3, -0.25f, 1.65f, -90, 150},
    {-0.25f, 1.25f, 0.07f, 0.25f, 6, -0.25f, 1.375f, -130, 0},
    {-0.25f, 1.08f, 0.06f, 0.1f, 7, -0.25f, 1.12f, -40, 40},
    {0.25f, 1.5f, 0.08f, 0.25f, 3, 0.25f, 1.65f, -150, 90},
    {0.25f, 1.25f, 0.07f, 0.25f, 9, 0.25f, 1.375f, 0, 130},
    {0.25f, 1.08f, 0.06f, 0.1f, 10, 0.25f, 1.12f, -40, 40},
    {-0.08f, 0.7f, 0.1f, 0.4f, 0, -0.08f, 0.9f, -90, 30},
    {-0.08f, 0.3f, 0.09f, 0.4f, 12, -0.08f, 0.5f, 0, 130},
    {0.08f, 0.7f, 0.1f, 0.4f, 0, 0.08f, 0.9f, -30, 90},
};
constexpr float kSpacing = 1.2f;
constexpr float kDt = 0.02f;
constexpr int kStepsPerRun = 50;
constexpr int kBlock = 10;  // steps per alternating block

using bench::Median;

// ---- raw Box2D ----

void BuildRaw(b2World& world, int n) {
  b2BodyDef groundDef;
  groundDef.position.Set(0, -0.5f);
  b2Body* ground = world.CreateBody(&groundDef);
  b2PolygonShape groundBox;
  groundBox.SetAsBox(kSpacing * n + 20, 0.5f);
  ground->CreateFixture(&groundBox, 0);
  for (int f = 0; f < n; ++f) {
    float ox = (f - n / 2) * kSpacing;
    b2Body* parts[15];
    for (int i = 0; i < 15; ++i) {
      const Part& p = kFigure[i];
      b2BodyDef def;
      def.type = b2_dynamicBody;
      def.position.Set(ox + p.x, p.y);
      def.angularDamping = 0.05f;
      parts[i] = world.CreateBody(&def);
      b2PolygonShape box;
      box.SetAsBox(p.w / 2, p.h / 2);
      b2FixtureDef fd;
      fd.shape = &box;
      fd.density = 1;
      fd.friction = 0.4f;
      parts[i]->CreateFixture(&fd);
      b2MassData md;
      parts[i]->GetMassData(&md);
      md.I *= 1.f / md.mass;
      md.mass = 1;
      parts[i]->SetMassData(&md);
      if (p.parent < 0) continue;
      b2RevoluteJointDef jd;
      jd.Initialize(parts[i], parts[p.parent], b2Vec2(ox + p.jx, p.jy));
      jd.enableLimit = true;
      jd.lowerAngle = p.lower * b2_pi / 180;
      jd.upperAngle = p.upper * b2_pi / 180;
      world.CreateJoint(&jd);
    }
  }
}

// ---- through the engine ----

void BuildLayer(int n) {
  using namespace engine;
  auto* ground = new GameObject("ground");
  ground->transform()->SetPosition({0, -0.5f});
  ground->AddComponent<BoxCollider2D>()->SetSize({2 * (kSpacing * n + 20), 1});
  for (int f = 0; f < n; ++f) {
    float ox = (f - n / 2) * kSpacing;
    Rigidbody2D* parts[15];
    for (int i = 0; i < 15; ++i) {
      const Part& p = kFigure[i];
      auto* g = new GameObject("part");
      g->transform()->SetPosition({ox + p.x, p.y});
      parts[i] = g->AddComponent<Rigidbody2D>();
      g->AddComponent<BoxCollider2D>()->SetSize({p.w, p.h});
      if (p.parent < 0) continue;
      auto* h = g->AddComponent<HingeJoint2D>();
      h->SetAnchor({p.jx - p.x, p.jy - p.y});
      h->SetConnectedBody(parts[p.parent]);
      h->SetLimits({p.lower, p.upper});
      h->SetUseLimits(true);
    }
  }
  Engine::Tick(0);  // builds the joints' pending state without stepping
}

void BM_Ragdolls(benchmark::State& state) {
  int n = static_cast<int>(state.range(0));
  std::vector<double> layer, raw, ratios;
  for (auto _ : state) {
    state.PauseTiming();
    auto world = std::make_unique<b2World>(b2Vec2(0, -9.81f));
    world->SetContinuousPhysics(false);  // the engine steps these bodies discretely too
    BuildRaw(*world, n);
    BuildLayer(n);
    state.ResumeTiming();
    bench::AlternatingBlockSamples(
        kStepsPerRun, kBlock, [] { engine::Engine::Tick(kDt); }, [&] { world->Step(kDt, 8, 3); }, layer, raw, ratios);
    state.PauseTiming();
    world.reset();
    engine::Engine::Reset();
    state.ResumeTiming();
  }
  state.counters["step_us"] = Median(layer);
  state.counters["box2d_step_us"] = Median(raw);
  std::string prefix = "physics.ragdolls" + std::to_string(n);
  bench::Headline(prefix + ".step.us", Median(layer));
  bench::Headline(prefix + ".box2d.step.us", Median(raw));
  bench::Headline(prefix + ".ratio_to_box2d", Median(ratios));
}

}  // namespace

BENCHMARK(BM_Ragdolls)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(9);
