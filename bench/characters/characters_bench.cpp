// One frame of fixed steps for 100 characters standing on the ground: through the game (their balance
// steps and the engine's physics) and the same bodies and joints stepped with raw Box2D in the same
// run, with the game's balance done by hand, so both simulate the same standing crowd from the same
// start. Then 200 characters dropped in a heap against 200 standing in rows, with the same heap stepped
// by raw Box2D beside it: the floor of what any game code could make of that heap.
//
// The two sides of the Box2D ratio run in alternating blocks of frames, so load from other programs on
// the machine falls on both sides alike; every figure is the median over short blocks of frames from
// all iterations, so a burst of load that falls on a few blocks does not move it. Steady load still
// shows: the game's frame reads more memory than the raw copy's, so when other programs share the
// caches the game side slows more and the standing ratio rises; the pile figures move less, both sides
// being memory bound.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <memory>
#include <vector>

#include "bench/headline.h"
#include "bench/timing.h"
#include "characters/balance_hip.h"
#include "characters/player.h"
#include "editing/scene_objects_container.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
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
constexpr int kBlock = 20;            // frames per alternating block
constexpr int kStandingFrames = 400;  // of each side per iteration: enough blocks for a steady median

using bench::Clock;
using bench::Median;
using bench::Micros;

void StaticBox(Vec2 centre, Vec2 size) {
  auto* g = new GameObject("Ground");
  g->transform()->SetPosition(centre);
  g->AddComponent<BoxCollider2D>()->SetSize(size);
}

Transform* Registry() {
  return (new GameObject("SceneObjectsContainer"))->AddComponent<game::SceneObjectsContainer>()->transform();
}

GameObject* CharacterTemplate() { return Templates::Load("Items/Characters/Character"); }

constexpr int kSettleFrames = 50;  // collisions inside each character ignored, limits set

// count characters side by side on shelves of perRow, 4 m apart, not yet stepped.
std::vector<Player*> PlaceRows(int count, int perRow) {
  Random::InitState(1);  // the same crowd, the same frames, in every run
  Transform* registry = Registry();
  GameObject* prefab = CharacterTemplate();
  std::vector<Player*> crowd;
  for (int row = 0; row * perRow < count; ++row) {
    float floor = row * 4.f;
    StaticBox({0, floor - 0.5f}, {perRow * 1.5f + 20, 1});
    for (int i = 0; i < perRow && row * perRow + i < count; ++i)
      if (GameObject* g = Instantiate(prefab, Vec3{(i - perRow / 2) * 1.5f, floor + 0.95f, 0}, 0, registry))
        crowd.push_back(g->GetComponent<Player>());
  }
  return crowd;
}

// The rows placed and settled.
std::vector<Player*> SpawnRows(int count, int perRow) {
  std::vector<Player*> crowd = PlaceRows(count, perRow);
  for (int i = 0; i < kSettleFrames; ++i) Engine::Tick(kDt);
  return crowd;
}

constexpr int kHeapSettleFrames = 250;  // 5 s of game time

// count characters dropped in layers into a pit, not yet stepped.
std::vector<Player*> PlaceHeap(int count) {
  Random::InitState(1);
  constexpr int kColumns = 20;
  constexpr float kWidth = kColumns * 0.8f;
  Transform* registry = Registry();
  GameObject* prefab = CharacterTemplate();
  StaticBox({0, -1}, {kWidth + 4, 2});
  StaticBox({-kWidth / 2 - 1, 10}, {2, 24});
  StaticBox({kWidth / 2 + 1, 10}, {2, 24});
  std::vector<Player*> heap;
  for (int i = 0; i < count; ++i)
    if (GameObject* g = Instantiate(
            prefab, Vec3{(i % kColumns - (kColumns - 1) / 2.f) * 0.8f, 1 + (i / kColumns) * 1.6f, 0}, 0, registry))
      heap.push_back(g->GetComponent<Player>());
  return heap;
}

// A copy of the engine's Box2D world: bodies, fixtures, hinges, and each segment's balance settings.
struct RawCrowd {
  std::unique_ptr<b2World> world = std::make_unique<b2World>(b2Vec2(0, -9.81f));
  struct Segment {
    b2Body* body;
    const BalanceHip* hip;
    bool balancing = false;
    float force = 0;
    float targetDegrees = 0;
    float moveAngle = 0;  // radians, for the step under way
    float savedAngularVelocity = 0;
  };
  struct Hinge {
    Ref<HingeJoint2D> game;
    b2RevoluteJoint* raw;
  };
  std::vector<Segment> segments;
  std::vector<Hinge> hinges;
};

struct IgnoreFilter : b2ContactFilter {
  // Fixtures of one character never collide (the game ignores every pair inside a body).
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    auto ca = a->GetUserData().pointer, cb = b->GetUserData().pointer;
    return ca == 0 || cb == 0 || ca != cb;
  }
} gFilter;

// src's fixtures onto dst, each marked with owner (the filter's character number, 0 for none).
void CopyFixtures(b2Body* src, b2Body* dst, uintptr_t owner) {
  for (b2Fixture* f = src->GetFixtureList(); f; f = f->GetNext()) {
    b2FixtureDef fd;
    fd.shape = f->GetShape();
    fd.density = f->GetDensity();
    fd.friction = f->GetFriction();
    fd.isSensor = f->IsSensor();
    fd.userData.pointer = owner;
    dst->CreateFixture(&fd);
  }
}

// Copies the crowd as it stands after its first frame (its hinges are built in the first step).
void CopyCrowd(const std::vector<Player*>& crowd, RawCrowd& raw) {
  raw.world->SetContactFilter(&gFilter);
  raw.world->SetContinuousPhysics(false);  // the engine steps these bodies discretely too
  // The grounds and walls: every static fixture of the engine's world.
  for (b2Body* src = physics::PhysicsWorld::Get().World().GetBodyList(); src; src = src->GetNext()) {
    if (src->GetType() != b2_staticBody || !src->GetFixtureList()) continue;
    b2BodyDef def;
    def.position = src->GetPosition();
    def.angle = src->GetAngle();
    CopyFixtures(src, raw.world->CreateBody(&def), 0);
  }
  for (size_t c = 0; c < crowd.size(); ++c) {
    std::vector<b2Body*> copies;
    std::vector<b2Body*> originals;
    for (const Ref<BalanceHip>& hip : crowd[c]->hips) {
      b2Body* src = hip->rb->Data()->body;
      b2BodyDef def;
      def.type = b2_dynamicBody;
      def.position = src->GetPosition();
      def.angle = src->GetAngle();
      def.linearVelocity = src->GetLinearVelocity();
      def.angularVelocity = src->GetAngularVelocity();
      def.angularDamping = src->GetAngularDamping();
      b2Body* dst = raw.world->CreateBody(&def);
      CopyFixtures(src, dst, c + 1);
      b2MassData md;
      src->GetMassData(&md);
      dst->SetMassData(&md);
      copies.push_back(dst);
      originals.push_back(src);
      raw.segments.push_back({.body = dst, .hip = hip.Get()});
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
        raw.hinges.push_back({j, static_cast<b2RevoluteJoint*>(raw.world->CreateJoint(&jd))});
      }
  }
}

// Brings the copy's balance settings and hinge limits and motors up to date with the game's (which its
// start-up sets during the settle), changing no body.
void SyncCrowd(RawCrowd& raw) {
  for (RawCrowd::Segment& s : raw.segments) {
    const BalanceHip* hip = s.hip;
    s.balancing = hip->Balances();
    s.force = hip->force;
    s.targetDegrees = hip->TargetAngle(hip->restingAngleTemp);
  }
  for (RawCrowd::Hinge& h : raw.hinges) {
    auto* src = h.game ? static_cast<b2RevoluteJoint*>(h.game->Data()->joint) : nullptr;
    if (!src) continue;
    h.raw->SetLimits(src->GetLowerLimit(), src->GetUpperLimit());
    h.raw->EnableLimit(src->IsLimitEnabled());
    h.raw->SetMotorSpeed(src->GetMotorSpeed());
    h.raw->SetMaxMotorTorque(src->GetMaxMotorTorque());
    h.raw->EnableMotor(src->IsMotorEnabled());
  }
}

// The game's balance step by hand: aim each balancing segment at its target angle through the angular
// velocity for the step, step, then put the angle on the target (unless the step ended there) and give
// back the angular velocity it had.
void RawFrame(RawCrowd& raw) {
  for (RawCrowd::Segment& s : raw.segments) {
    if (!s.balancing) continue;
    b2Body* b = s.body;
    s.moveAngle = Mathf::LerpAngle(b->GetAngle() * Mathf::Rad2Deg, s.targetDegrees, s.force * kDt) * Mathf::Deg2Rad;
    s.savedAngularVelocity = b->GetAngularVelocity();
    b->SetAngularVelocity((s.moveAngle - b->GetAngle()) / kDt);
    b->SetAwake(true);
  }
  raw.world->Step(kDt, 8, 3);
  for (RawCrowd::Segment& s : raw.segments) {
    if (!s.balancing) continue;
    b2Body* b = s.body;
    if (std::abs(b->GetAngle() - s.moveAngle) > 1e-5f) b->SetTransform(b->GetPosition(), s.moveAngle);
    b->SetAngularVelocity(s.savedAngularVelocity);
  }
}

// Steps the placed crowd's first frame (which builds its hinges), copies it into raw, and settles both
// worlds side by side through the rest of the frames.
void SettleWithCopy(const std::vector<Player*>& crowd, int frames, RawCrowd& raw) {
  Engine::Tick(kDt);
  CopyCrowd(crowd, raw);
  for (int i = 1; i < frames; ++i) {
    Engine::Tick(kDt);
    SyncCrowd(raw);
    RawFrame(raw);
  }
}

// The raw copy is made as the crowd is placed and settles beside it through the same frames, so both
// worlds have run as long when timing starts (a copy made later would step a freshly laid-out world).
void BM_CharactersStanding(benchmark::State& state) {
  std::vector<double> games, raws, ratios;
  for (auto _ : state) {
    state.PauseTiming();
    RawCrowd raw;
    SettleWithCopy(PlaceRows(kCharacters, kCharacters), kSettleFrames, raw);
    state.ResumeTiming();
    bench::AlternatingBlockSamples(
        kStandingFrames, kBlock, [] { Engine::Tick(kDt); }, [&] { RawFrame(raw); }, games, raws, ratios);
    state.PauseTiming();
    Engine::Reset();
    state.ResumeTiming();
  }
  state.counters["game_frame_us"] = Median(games);
  state.counters["box2d_frame_us"] = Median(raws);
  bench::Headline("characters.standing100.frame.us", Median(games));
  bench::Headline("characters.standing100.box2d.frame.us", Median(raws));
  bench::Headline("characters.standing100.ratio_to_box2d", Median(ratios));
}

// Frame time of the scene the engine holds: the median over blocks of kBlock frames, kFrames in all.
double FrameUs() {
  std::vector<double> blocks;
  for (int done = 0; done < kFrames; done += kBlock) {
    auto t0 = Clock::now();
    for (int f = 0; f < kBlock; ++f) Engine::Tick(kDt);
    blocks.push_back(Micros(t0, Clock::now()) / kBlock);
  }
  return Median(blocks);
}

// The heap and the rows cannot share one engine, so they take turns: rows, heap, rows; the heap is
// compared with the mean of the rows around it. The heap's raw copy settles beside it and is timed in
// alternating blocks with it, as the standing crowd's is.
void BM_CharactersPile(benchmark::State& state) {
  constexpr int kCount = 200;
  std::vector<double> piles, raws, rows, ratios, rawRatios, heapRatios;
  for (auto _ : state) {
    double standing[2];
    std::vector<double> pileBlocks, rawBlocks, blockRatios;
    for (int turn = 0; turn < 3; ++turn) {
      state.PauseTiming();
      RawCrowd raw;
      if (turn == 1) SettleWithCopy(PlaceHeap(kCount), kHeapSettleFrames, raw);
      else SpawnRows(kCount, kCount / 4);
      state.ResumeTiming();
      if (turn == 1)
        bench::AlternatingBlockSamples(
            kFrames, kBlock, [] { Engine::Tick(kDt); }, [&] { RawFrame(raw); }, pileBlocks, rawBlocks, blockRatios);
      else standing[turn / 2] = FrameUs();
      state.PauseTiming();
      Engine::Reset();
      state.ResumeTiming();
    }
    double row = (standing[0] + standing[1]) / 2;
    piles.push_back(Median(pileBlocks));
    raws.push_back(Median(rawBlocks));
    rows.push_back(row);
    ratios.push_back(piles.back() / row);
    rawRatios.push_back(raws.back() / row);
    heapRatios.push_back(Median(blockRatios));
  }
  state.counters["pile_frame_us"] = Median(piles);
  state.counters["pile_box2d_frame_us"] = Median(raws);
  state.counters["standing_frame_us"] = Median(rows);
  bench::Headline("characters.pile200.frame.us", Median(piles));
  bench::Headline("characters.pile200.box2d.frame.us", Median(raws));
  bench::Headline("characters.standing200.frame.us", Median(rows));
  bench::Headline("characters.pile200.ratio_to_standing200", Median(ratios));
  bench::Headline("characters.pile200.box2d_ratio_to_standing200", Median(rawRatios));
  bench::Headline("characters.pile200.ratio_to_box2d", Median(heapRatios));
}

}  // namespace

BENCHMARK(BM_CharactersStanding)->Unit(benchmark::kMillisecond)->Iterations(9);
BENCHMARK(BM_CharactersPile)->Unit(benchmark::kMillisecond)->Iterations(5);
