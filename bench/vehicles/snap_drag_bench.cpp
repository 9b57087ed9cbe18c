// One build-mode drag frame of a 20-part group among 200 parts with 4 connection points each: the
// group lists, the grid search for every point of the group and the two matches, against the same
// frame with a full scan of every other part's points for each point of the group, in the same run.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/headline.h"
#include "bench/timing.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/fixed_joint2d.h"
#include "platform/physics/rigidbody2d.h"
#include "vehicles/vehicle_part.h"

namespace {

using namespace engine;
using game::PointInfo;
using game::VehiclePart;

constexpr int kParts = 200;
constexpr int kGroup = 20;
constexpr int kColumns = 20;
constexpr float kSpacing = 2.5f;

VehiclePart* MakePart(int index) {
  auto* g = new GameObject("Part");
  g->transform()->SetPosition({(index % kColumns) * kSpacing, (index / kColumns) * kSpacing, 0});
  g->AddComponent<Rigidbody2D>()->SetGravityScale(0);
  std::vector<Ref<Transform>> points;
  const Vec3 corners[] = {{0.5f, 0.25f, 0}, {-0.5f, 0.25f, 0}, {0.5f, -0.25f, 0}, {-0.5f, -0.25f, 0}};
  for (Vec3 c : corners) {
    auto* holder = new GameObject("Holder");
    holder->transform()->SetParent(g->transform(), false);
    auto* point = new GameObject("Point");
    point->transform()->SetParent(holder->transform(), false);
    point->transform()->SetLocalPosition(c);
    points.emplace_back(point->transform());
  }
  auto* part = g->AddComponent<VehiclePart>();
  part->points = points;
  return part;
}

// The matches a drag frame keeps, so that the compiler keeps the search.
float Matches(const VehiclePart* dragged, const std::vector<PointInfo>& list) {
  const auto first = VehiclePart::GetNearPoints(list);
  const auto second = first ? dragged->GetNearPoints(list, *first) : std::nullopt;
  return (first ? first->distance : 0) + (second ? second->distance : 0);
}

void BM_SnapDrag200(benchmark::State& state) {
  VehiclePart::parts = std::make_shared<std::vector<Ref<VehiclePart>>>();
  std::vector<VehiclePart*> parts;
  for (int i = 0; i < kParts; ++i) parts.push_back(MakePart(i));
  // The dragged group: the first row, welded in a chain.
  for (int i = 1; i < kGroup; ++i)
    parts[i]->gameObject()->AddComponent<FixedJoint2D>()->SetConnectedBody(parts[i - 1]->GetComponent<Rigidbody2D>());
  Engine::Tick(0.02f);
  VehiclePart* dragged = parts[0];
  dragged->DetermineGroup();
  float sink = 0;
  auto grid = [&] {
    dragged->DeterminePoints();
    sink += Matches(dragged, dragged->FindNearFromAll());
  };
  auto scan = [&] {
    dragged->DeterminePoints();
    std::vector<PointInfo> list;
    list.reserve(dragged->pointsGroup.size());
    for (const Ref<Transform>& p : dragged->pointsGroup) list.push_back(dragged->FindNear(p.Get()));
    sink += Matches(dragged, list);
  };
  double gridUs = 0, scanUs = 0;
  for (auto _ : state) {
    auto [a, b] = bench::AlternatingBlocks(400, 20, grid, scan);
    gridUs = a, scanUs = b;
  }
  benchmark::DoNotOptimize(sink);
  state.counters["grid_us"] = gridUs / 400;
  state.counters["scan_us"] = scanUs / 400;
  bench::Headline("vehicles.snap_drag200.ratio_to_scan", gridUs / scanUs);
  Engine::Reset();
}
BENCHMARK(BM_SnapDrag200)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
