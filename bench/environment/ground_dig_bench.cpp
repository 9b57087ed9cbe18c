// One dig of the diggable ground (the cell deletion, the traced outline and both colliders rebuilt) on a
// 200 by 60 grid against the same dig on a 100 by 30 grid, four times fewer cells, in the same run. Each
// side digs its own row of separate holes across the middle of a fresh ground, in alternating blocks.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/headline.h"
#include "bench/timing.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/mesh_filter.h"
#include "weapons/mesh_creator.h"

namespace {

using bench::Median;

constexpr int kDigs = 40;
constexpr int kBlock = 5;

game::MeshCreator* MakeGround(int w, int h, float x) {
  auto* g = new engine::GameObject("DiggableGround");
  g->transform()->SetPosition({x, 0});
  g->AddComponent<engine::MeshFilter>();
  auto* ground = g->AddComponent<game::MeshCreator>();
  ground->Worldx = w;
  ground->Worldy = h;
  ground->InitDatas();
  ground->generateMesh();
  return ground;
}

// Digs cells 2 columns apart along the middle row, starting a tenth of the way in.
struct Digger {
  game::MeshCreator* ground;
  int next = 0;
  void Dig() {
    const int w = ground->Worldx, row = ground->Worldy / 2, column = w / 10 + 2 * next++;
    // Each dig closes up the array: the cells dug so far on this row's left, all earlier, moved it down.
    ground->deletePolygonIndex(2 * (row * w + column - (next - 1)));
  }
};

void BM_Dig200x60(benchmark::State& state) {
  std::vector<double> ratios;
  for (auto _ : state) {
    state.PauseTiming();
    Digger big{MakeGround(200, 60, 0)}, small{MakeGround(100, 30, 300)};
    engine::Engine::Tick(0.02f);
    state.ResumeTiming();
    auto [bigUs, smallUs] = bench::AlternatingBlocks(
        kDigs, kBlock, [&] { big.Dig(); }, [&] { small.Dig(); });
    ratios.push_back(bigUs / smallUs);
    state.PauseTiming();
    if (big.ground->triangleCount() != 2 * (200 * 60 - kDigs) ||
        small.ground->triangleCount() != 2 * (100 * 30 - kDigs))
      state.SkipWithError("a dig missed its cell");
    engine::Engine::Reset();
    state.ResumeTiming();
  }
  state.counters["ratio"] = Median(ratios);
  bench::Headline("ground.dig200x60.ratio_to_100x30", Median(ratios));
}

}  // namespace

BENCHMARK(BM_Dig200x60)->Unit(benchmark::kMillisecond)->Iterations(7);
