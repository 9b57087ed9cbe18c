// Saving and loading an object tree of 5,000 components through the save store (disk included).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "bench/headline.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/serial/type_registry.h"
#include "platform/storage/save_store.h"

namespace engine {
namespace {

// Times SaveStore on a generated tree whose leaves carry number, string, vector and reference
// fields, and reports milliseconds per call and the file size. BuildTree creates the objects, a
// Folder points the store at a directory of its own, and Engine::Reset clears the objects after
// use. The save run writes one tree again and again; the load run writes it once, then rebuilds it
// from disk on each pass. The Folder has to exist before the first save.
class BenchBody : public Behaviour {
 public:
  Vec2 velocity{1.5f, -2.25f};
  float mass = 3.5f;
  int flags = 7;
  std::string label = "body";
  template <class V> void Visit(V& v) {
    v("velocity", velocity);
    v("mass", mass);
    v("flags", flags);
    v("label", label);
  }
};
ENGINE_REGISTER_COMPONENT(BenchBody);

class BenchLink : public Behaviour {
 public:
  Ref<GameObject> target;
  std::vector<Vec2> points{{0, 0}, {1, 1}, {2, 0}};
  template <class V> void Visit(V& v) {
    v("target", target);
    v("points", points);
  }
};
ENGINE_REGISTER_COMPONENT(BenchLink);

constexpr int kGroups = 40, kPerGroup = 25;  // 1,000 objects × 5 components

GameObject* BuildTree() {
  auto* root = new GameObject("Registry");
  for (int g = 0; g < kGroups; ++g) {
    auto* group = new GameObject("Group" + std::to_string(g));
    group->transform()->SetParent(root->transform());
    for (int i = 0; i < kPerGroup; ++i) {
      auto* item = new GameObject("Item" + std::to_string(i));
      item->transform()->SetParent(group->transform());
      item->transform()->SetLocalPosition(Vec3(static_cast<float>(i), static_cast<float>(g), 0));
      for (int k = 0; k < 3; ++k) item->AddComponent<BenchBody>();
      // Both links refer to the item's own group, so the references stay inside the saved tree.
      // With the three bodies above they make the five components per item that the 5,000 rests
      // on.
      for (int k = 0; k < 2; ++k) item->AddComponent<BenchLink>()->target = group;
    }
  }
  return root;
}

struct Folder {
  std::filesystem::path path = std::filesystem::temp_directory_path() / ("bench_storage_" + std::to_string(::getpid()));
  Folder() { SaveStore::SetDataFolder(path); }
  ~Folder() {
    // The cache goes before the directory, so the next benchmark does not start with entries from
    // a folder that is gone.
    SaveStore::ClearCache();
    std::filesystem::remove_all(path);
  }
};

double Ms(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void BM_Tree5000Save(benchmark::State& state) {
  Folder folder;
  GameObject* root = BuildTree();
  double total = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    SaveStore::SaveObjectTree("tree", root, "Bench");
    total += Ms(std::chrono::steady_clock::now() - t0);
  }
  bench::Headline("core.tree5000.save.ms", total / static_cast<double>(state.iterations()));
  // Read while the folder still exists: its destructor deletes the file, and file_size throws on a
  // missing one.
  bench::Headline("core.tree5000.bytes", static_cast<double>(std::filesystem::file_size(SaveStore::FilePath("Bench"))));
  Engine::Reset();
}
BENCHMARK(BM_Tree5000Save)->Unit(benchmark::kMillisecond);

void BM_Tree5000Load(benchmark::State& state) {
  Folder folder;
  SaveStore::SaveObjectTree("tree", BuildTree(), "Bench");
  Engine::Reset();
  double total = 0;
  for (auto _ : state) {
    SaveStore::ClearCache();  // read from disk each time
    auto t0 = std::chrono::steady_clock::now();
    GameObject* loaded = SaveStore::LoadObjectTree("tree", nullptr, "Bench");
    // The headline rests on this sum, so clearing the cache and resetting the engine stay out of
    // it.
    total += Ms(std::chrono::steady_clock::now() - t0);
    state.PauseTiming();
    if (!loaded) state.SkipWithError("tree did not load");
    Engine::Reset();
    state.ResumeTiming();
  }
  bench::Headline("core.tree5000.load.ms", total / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_Tree5000Load)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace engine
