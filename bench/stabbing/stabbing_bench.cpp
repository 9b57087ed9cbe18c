// Stabbing cost: a frame of one physics step while 50 knives are lodged in 50 soft bodies.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/headline.h"
#include "editing/scene_objects_container.h"
#include "foundation/stabbing/physical_item.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/serial/templates.h"

namespace game {
namespace {

// Builds knife and dummy pairs, lets the knives fly in, then times single engine ticks of that
// scene. LodgeKnives returns the number of penetrations it finds, which the benchmark checks and
// reports as a counter. Building and settling come before the timed loop, so the headline is the
// mean of the ticks alone.
constexpr int kPenetrations = 50;

// Throws a knife into each of 50 floating dummies; returns how many lodged.
int LodgeKnives(Transform* registry) {
  GameObject* knife = Templates::Load("Items/KitchenKnife");
  GameObject* dummy = Templates::Load("Items/SoftDummy");
  std::vector<PhysicalItem*> knives;
  for (int k = 0; k < kPenetrations; ++k) {
    // Pairs sit 3 units apart, at heights 0, 3, 6 up to 147, so each knife is aimed at the dummy
    // on its own level.
    float y = static_cast<float>(k) * 3;
    auto* d = Instantiate(dummy, Vec3(1.5f, y, 0), 0, registry)->GetComponent<PhysicalItem>();
    d->rigidbody->SetGravityScale(0);
    auto* s = Instantiate(knife, Vec3(0, y, 0), 0, registry)->GetComponent<PhysicalItem>();
    s->rigidbody->SetGravityScale(0);
    s->rigidbody->SetVelocity({10, 0});
    knives.push_back(s);
  }
  // 40 ticks of 0.02 s make 0.8 s, in which an unhindered knife at speed 10 covers 8 units, well
  // past the dummy's position at 1.5.
  for (int f = 0; f < 40; ++f) Engine::Tick(0.02f);
  int lodged = 0;
  for (PhysicalItem* s : knives) lodged += static_cast<int>(s->penetrations.size());
  return lodged;
}

void BM_StepWith50Penetrations(benchmark::State& state) {
  auto* registry = (new GameObject("SceneObjectsContainer"))->AddComponent<SceneObjectsContainer>();
  int lodged = LodgeKnives(registry->transform());
  if (lodged != kPenetrations) Log::Error("stabbing bench: only ", lodged, " knives lodged");
  double total = 0;
  int64_t n = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    Engine::Tick(0.02f);
    total += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    ++n;
  }
  bench::Headline("stabbing.penetrations50.step.us", total / static_cast<double>(n));
  state.counters["lodged"] = lodged;
  // The library may call this function again with more iterations, and each call builds its own
  // scene.
  Engine::Reset();
}
BENCHMARK(BM_StepWith50Penetrations);

}  // namespace
}  // namespace game
