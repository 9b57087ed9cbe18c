// The explosion's per-body kick: the loop over 200,000 candidates on 8 worker threads against the same
// loop on the calling thread, and one igniting explosion that reaches a heap of 2,000 crates against
// one frame step of that scene. Both sides of each figure run in alternating blocks of the same run;
// times are wall-clock, since the parallel side's work is done on other threads.
#include <benchmark/benchmark.h>

#include <chrono>
#include <random>
#include <vector>

#include "bench/headline.h"
#include "bench/timing.h"
#include "editing/scene_objects_container.h"
#include "foundation/stabbing/physical_item.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/jobs/parallel_for.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "weapons/explosion_job.h"
#include "weapons/explosive_utils.h"

namespace {

using bench::Median;
using WallClock = std::chrono::steady_clock;

double MicrosSince(WallClock::time_point from) {
  return std::chrono::duration<double, std::micro>(WallClock::now() - from).count();
}

// Alternates blocks of the two sides; returns each side's total wall-clock microseconds.
template <class A, class B> std::pair<double, double> AlternatingWall(int count, int block, A&& sideA, B&& sideB) {
  double aUs = 0, bUs = 0;
  for (int done = 0; done < count; done += block) {
    auto t0 = WallClock::now();
    for (int i = 0; i < block; ++i) sideA();
    aUs += MicrosSince(t0);
    auto t1 = WallClock::now();
    for (int i = 0; i < block; ++i) sideB();
    bUs += MicrosSince(t1);
  }
  return {aUs, bUs};
}

game::ExplosionJob Candidates(int n) {
  std::mt19937 random(11);
  std::uniform_real_distribution<float> spread(-100, 100), mass(0.5f, 5);
  game::ExplosionJob job;
  job.explosionForce = 1000;
  job.explosionRadius = 150;
  for (int i = 0; i < n; ++i) {
    job.objectPositions.push_back({spread(random), spread(random), 0});
    job.objectVelocities.push_back({0, 1, 0});
    job.objectMasses.push_back(mass(random));
  }
  return job;
}

void BM_Kick200k(benchmark::State& state) {
  constexpr int kCandidates = 200000;
  game::ExplosionJob parallel = Candidates(kCandidates), serial = parallel;
  engine::ParallelFor::maxWorkers = 8;
  engine::ParallelFor::serialLimit = 0;
  std::vector<double> speedups;
  for (auto _ : state) {
    auto [serialUs, parallelUs] = AlternatingWall(
        20, 5, [&] { serial.RunSerial(); }, [&] { parallel.Run(); });
    speedups.push_back(serialUs / parallelUs);
  }
  engine::ParallelFor::maxWorkers = 0;
  engine::ParallelFor::serialLimit = 256;
  state.counters["speedup"] = Median(speedups);
  bench::Headline("explosion.kick200k.parallel_speedup", Median(speedups));
}

// A heap of crates, 50 wide and 40 high, on a ground box, every crate a physical item in the registry.
void BuildHeap() {
  using namespace engine;
  (new GameObject("SceneObjectsContainer"))->AddComponent<game::SceneObjectsContainer>();
  auto* ground = new GameObject("ground");
  ground->transform()->SetPosition({0, -0.5f});
  ground->AddComponent<BoxCollider2D>()->SetSize({200, 1});
  for (int row = 0; row < 40; ++row)
    for (int col = 0; col < 50; ++col) {
      auto* g = new GameObject("crate");
      g->transform()->SetPosition({(col - 25) * 1.01f, 0.5f + row * 1.01f});
      g->AddComponent<Rigidbody2D>();
      g->AddComponent<BoxCollider2D>()->SetSize({1, 1});
      g->AddComponent<game::PhysicalItem>();
    }
  Engine::Tick(0.02f);
}

void BM_Bodies2000(benchmark::State& state) {
  std::vector<double> ratios;
  for (auto _ : state) {
    state.PauseTiming();
    BuildHeap();
    state.ResumeTiming();
    auto [blastUs, stepUs] = AlternatingWall(
        20, 5,
        [] {
          game::ExplosiveUtils::ExplodeAtPointAndIgnite({0, 20}, 60, 5, 1);
        },
        [] { engine::Engine::Tick(0.02f); });
    ratios.push_back(blastUs / stepUs);
    state.PauseTiming();
    engine::Engine::Reset();
    state.ResumeTiming();
  }
  state.counters["ratio"] = Median(ratios);
  bench::Headline("explosion.bodies2000.ratio_to_step", Median(ratios));
}

}  // namespace

BENCHMARK(BM_Kick200k)->Unit(benchmark::kMillisecond)->Iterations(9);
BENCHMARK(BM_Bodies2000)->Unit(benchmark::kMillisecond)->Iterations(5);
