// One frame of 20 built cars of 8 parts driving on a ground box: through the engine, where every part
// runs its per-frame step, and with raw Box2D stepping the same bodies, welds, wheel hinges and motors.
// Both worlds exist at once and step in alternating blocks; the figure is the median ratio.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <memory>
#include <vector>

#include "bench/headline.h"
#include "bench/timing.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/fixed_joint2d.h"
#include "platform/physics/hinge_joint2d.h"
#include "platform/physics/rigidbody2d.h"
#include "vehicles/vehicle_part.h"

namespace {

struct CarPart {
  float x, y;
  float w, h;  // a box; h 0 makes a wheel of radius w
  bool motor;
};

// Long frame (the body every other part joins), body panel, short frame, motor, brake light,
// headlight, two wheels.
constexpr CarPart kCar[8] = {
    {0, 0.8f, 2.4f, 0.32f, false},     {0.3f, 1.36f, 1.2f, 0.8f, false},   {-0.6f, 1.12f, 1.2f, 0.32f, false},
    {-0.6f, 1.5f, 0.72f, 0.46f, true}, {-1.35f, 0.8f, 0.3f, 0.24f, false}, {1.35f, 0.8f, 0.3f, 0.24f, false},
    {-0.75f, 0.45f, 0.45f, 0, false},  {0.75f, 0.45f, 0.45f, 0, false},
};
constexpr int kCars = 20;
constexpr float kSpacing = 6;
constexpr float kDt = 0.02f;
constexpr float kMotorSpeed = 250;  // degrees per second, the default motor power
constexpr float kTorque = 250;
constexpr int kFramesPerRun = 50;
constexpr int kBlock = 10;

float CarX(int c) { return (static_cast<float>(c) - kCars / 2) * kSpacing; }

// ---- raw Box2D ----

void BuildRaw(b2World& world) {
  b2BodyDef groundDef;
  groundDef.position.Set(0, -0.5f);
  b2PolygonShape groundBox;
  groundBox.SetAsBox(kSpacing * kCars + 100, 0.5f);
  world.CreateBody(&groundDef)->CreateFixture(&groundBox, 0);
  for (int c = 0; c < kCars; ++c) {
    b2Body* frame = nullptr;
    for (const CarPart& p : kCar) {
      b2BodyDef def;
      def.type = b2_dynamicBody;
      def.position.Set(CarX(c) + p.x, p.y);
      def.angularDamping = 0.05f;
      b2Body* body = world.CreateBody(&def);
      b2PolygonShape box;
      b2CircleShape circle;
      b2FixtureDef fd;
      if (p.h > 0) {
        box.SetAsBox(p.w / 2, p.h / 2);
        fd.shape = &box;
      } else {
        circle.m_radius = p.w;
        fd.shape = &circle;
      }
      fd.density = 1;
      fd.friction = 0.4f;
      body->CreateFixture(&fd);
      if (!frame) {
        frame = body;
        continue;
      }
      if (p.h > 0) {
        b2WeldJointDef weld;
        weld.Initialize(body, frame, body->GetPosition());
        world.CreateJoint(&weld);
      } else {
        b2RevoluteJointDef hinge;
        hinge.Initialize(body, frame, body->GetPosition());
        hinge.enableMotor = true;
        hinge.motorSpeed = kMotorSpeed * b2_pi / 180;
        hinge.maxMotorTorque = kTorque;
        world.CreateJoint(&hinge);
      }
    }
  }
}

// ---- through the engine, as vehicle parts ----

void BuildCars() {
  using namespace engine;
  auto* ground = new GameObject("ground");
  ground->transform()->SetPosition({0, -0.5f});
  ground->AddComponent<BoxCollider2D>()->SetSize({2 * (kSpacing * kCars + 100), 1});
  for (int c = 0; c < kCars; ++c) {
    Rigidbody2D* frame = nullptr;
    game::VehiclePart* first = nullptr;
    for (const CarPart& p : kCar) {
      auto* g = new GameObject("part");
      g->transform()->SetPosition({CarX(c) + p.x, p.y});
      auto* body = g->AddComponent<Rigidbody2D>();
      if (p.h > 0) g->AddComponent<BoxCollider2D>()->SetSize({p.w, p.h});
      else g->AddComponent<CircleCollider2D>()->SetRadius(p.w);
      if (frame) {
        if (p.h > 0) g->AddComponent<FixedJoint2D>()->SetConnectedBody(frame);
        else g->AddComponent<HingeJoint2D>()->SetConnectedBody(frame);
      }
      auto* part = g->AddComponent<game::VehiclePart>();
      part->isMotor = p.motor;
      part->isWheel = p.h == 0;
      if (!frame) {
        frame = body;
        first = part;
      }
    }
    first->DetermineGroup();
    first->UpdateAllIsCar();
    first->StartStopEngine();
    first->MoveNew(1, false);
  }
  Engine::Tick(0);  // builds the joints' pending state without stepping
}

void BM_Cars(benchmark::State& state) {
  std::vector<double> ratios;
  for (auto _ : state) {
    state.PauseTiming();
    auto world = std::make_unique<b2World>(b2Vec2(0, -9.81f));
    world->SetContinuousPhysics(false);
    BuildRaw(*world);
    BuildCars();
    state.ResumeTiming();
    auto [gameUs, rawUs] = bench::AlternatingBlocks(
        kFramesPerRun, kBlock, [] { engine::Engine::Tick(kDt); }, [&] { world->Step(kDt, 8, 3); });
    ratios.push_back(gameUs / rawUs);
    state.PauseTiming();
    world.reset();
    engine::Engine::Reset();
    state.ResumeTiming();
  }
  bench::Headline("vehicles.cars20.ratio_to_box2d", bench::Median(ratios));
}
BENCHMARK(BM_Cars)->Unit(benchmark::kMillisecond)->Iterations(9);

}  // namespace
