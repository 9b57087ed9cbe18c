// One frame of fixed steps for 100 characters standing on the ground: through the game (their balance
// steps and the engine's physics) and the same bodies and joints stepped with raw Box2D in the same
// run, with the same balance done by hand, so both simulate the same standing crowd.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "bench/headline.h"
#include "characters/balance_hip.h"
#include "characters/player.h"
#include "editing/scene_objects_container.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/internal/physics_world.h"
#include "platform/serial/templates.h"

namespace {

using namespace engine;
using game::BalanceHip;
using game::Player;

constexpr int kCharacters = 100;
constexpr float kDt = 0.02f;
constexpr int kFrames = 200;

std::vector<Player*> SpawnCrowd() {
  auto* registry = (new GameObject("SceneObjectsContainer"))->AddComponent<game::SceneObjectsContainer>();
  auto* ground = new GameObject("Ground");
  ground->transform()->SetPosition({0, -0.5f});
  ground->AddComponent<BoxCollider2D>()->SetSize({kCharacters * 1.5f + 20, 1});
  std::vector<Player*> crowd;
  GameObject* prefab = Templates::Load("Items/Characters/Character");
  for (int i = 0; i < kCharacters; ++i) {
    GameObject* g = Instantiate(prefab, Vec3{(i - kCharacters / 2) * 1.5f, 0.95f, 0}, 0, registry->transform());
    if (g) crowd.push_back(g->GetComponent<Player>());
  }
  for (int i = 0; i < 50; ++i) Engine::Tick(kDt);  // settle: collisions ignored, limits set
  return crowd;
}

// A copy of the engine's Box2D world: bodies, fixtures with their filters, hinges.
struct RawCrowd {
  std::unique_ptr<b2World> world = std::make_unique<b2World>(b2Vec2(0, -9.81f));
  struct Segment {
    b2Body* body;
    float force;
  };
  std::vector<Segment> segments;
};

struct IgnoreFilter : b2ContactFilter {
  // Fixtures of one character never collide (the game ignores every pair inside a body).
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    auto ca = a->GetUserData().pointer, cb = b->GetUserData().pointer;
    return ca == 0 || cb == 0 || ca != cb;
  }
} gFilter;

void CopyCrowd(const std::vector<Player*>& crowd, RawCrowd& raw) {
  raw.world->SetContactFilter(&gFilter);
  b2BodyDef groundDef;
  groundDef.position.Set(0, -0.5f);
  b2PolygonShape groundBox;
  groundBox.SetAsBox(kCharacters * 0.75f + 10, 0.5f);
  raw.world->CreateBody(&groundDef)->CreateFixture(&groundBox, 0);
  for (size_t c = 0; c < crowd.size(); ++c) {
    std::vector<b2Body*> copies;
    std::vector<b2Body*> originals;
    for (const Ref<BalanceHip>& hip : crowd[c]->hips) {
      b2Body* src = hip->rb->Data()->body;
      b2BodyDef def;
      def.type = b2_dynamicBody;
      def.position = src->GetPosition();
      def.angle = src->GetAngle();
      def.angularDamping = src->GetAngularDamping();
      b2Body* dst = raw.world->CreateBody(&def);
      for (b2Fixture* f = src->GetFixtureList(); f; f = f->GetNext()) {
        b2FixtureDef fd;
        fd.shape = f->GetShape();
        fd.density = f->GetDensity();
        fd.friction = f->GetFriction();
        fd.isSensor = f->IsSensor();
        fd.userData.pointer = c + 1;
        dst->CreateFixture(&fd);
      }
      b2MassData md;
      src->GetMassData(&md);
      dst->SetMassData(&md);
      copies.push_back(dst);
      originals.push_back(src);
      raw.segments.push_back({dst, hip->force});
    }
    for (const Ref<BalanceHip>& hip : crowd[c]->hips)
      for (const Ref<HingeJoint2D>& j : hip->joints) {
        auto* src = static_cast<b2RevoluteJoint*>(j->Data()->joint);
        if (!src) continue;
        auto find = [&](b2Body* b) {
          for (size_t i = 0; i < originals.size(); ++i)
            if (originals[i] == b) return copies[i];
          return static_cast<b2Body*>(nullptr);
        };
        b2RevoluteJointDef jd;
        jd.bodyA = find(src->GetBodyA());
        jd.bodyB = find(src->GetBodyB());
        if (!jd.bodyA || !jd.bodyB) continue;
        jd.localAnchorA = src->GetLocalAnchorA();
        jd.localAnchorB = src->GetLocalAnchorB();
        jd.referenceAngle = src->GetReferenceAngle();
        jd.enableLimit = src->IsLimitEnabled();
        jd.lowerAngle = src->GetLowerLimit();
        jd.upperAngle = src->GetUpperLimit();
        raw.world->CreateJoint(&jd);
      }
  }
}

// The balance step by hand: turn toward 270 degrees through the velocity, then pin the angle.
void RawFrame(RawCrowd& raw, std::vector<float>& saved) {
  constexpr float kTarget = 270 * b2_pi / 180;
  saved.resize(raw.segments.size());
  for (size_t i = 0; i < raw.segments.size(); ++i) {
    b2Body* b = raw.segments[i].body;
    float current = b->GetAngle();
    float d = std::remainder(kTarget - current, 2 * b2_pi);
    float k = std::min(1.f, std::max(0.f, raw.segments[i].force * kDt));
    saved[i] = current + k * d;
    b->SetAngularVelocity((saved[i] - current) / kDt);
    b->SetAwake(true);
  }
  raw.world->Step(kDt, 8, 3);
  for (size_t i = 0; i < raw.segments.size(); ++i) {
    b2Body* b = raw.segments[i].body;
    b->SetTransform(b->GetPosition(), saved[i]);
    b->SetAngularVelocity(0);
  }
}

void BM_CharactersStanding(benchmark::State& state) {
  double gameUs = 0, rawUs = 0;
  int64_t frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<Player*> crowd = SpawnCrowd();
    RawCrowd raw;
    CopyCrowd(crowd, raw);
    std::vector<float> saved;
    for (int i = 0; i < 10; ++i) RawFrame(raw, saved);
    state.ResumeTiming();
    auto t0 = std::chrono::steady_clock::now();
    for (int f = 0; f < kFrames; ++f) Engine::Tick(kDt);
    auto t1 = std::chrono::steady_clock::now();
    for (int f = 0; f < kFrames; ++f) RawFrame(raw, saved);
    auto t2 = std::chrono::steady_clock::now();
    gameUs += std::chrono::duration<double, std::micro>(t1 - t0).count();
    rawUs += std::chrono::duration<double, std::micro>(t2 - t1).count();
    frames += kFrames;
    state.PauseTiming();
    Engine::Reset();
    state.ResumeTiming();
  }
  double game = gameUs / static_cast<double>(frames), rawFrame = rawUs / static_cast<double>(frames);
  state.counters["game_frame_us"] = game;
  state.counters["box2d_frame_us"] = rawFrame;
  bench::Headline("characters.standing100.frame.us", game);
  bench::Headline("characters.standing100.box2d.frame.us", rawFrame);
  if (rawFrame > 0) bench::Headline("characters.standing100.ratio_to_box2d", game / rawFrame);
}

}  // namespace

BENCHMARK(BM_CharactersStanding)->Unit(benchmark::kMillisecond)->Iterations(3);
