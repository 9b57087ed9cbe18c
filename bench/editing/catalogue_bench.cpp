// Building the sandbox HUD from a catalogue table of 1,000 and of 10,000 items (table read, item
// buttons, the first tab's grid filled and laid out), with the real templates and sprites. The headline
// ratio compares the large catalogue with ten times the small one: about 1 when loading is linear in the
// items, about 10 when it is quadratic.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "bench/headline.h"
#include "editing/sandbox_hud.h"
#include "platform/core/engine.h"
#include "platform/render/sprite.h"
#include "platform/serial/resource.h"
#include "platform/serial/templates.h"

namespace {

using namespace engine;

// A resource folder that shows the game's assets, with a generated UI/Catalogue table of n items.
struct CatalogueRoot {
  std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("bench_catalogue_" + std::to_string(::getpid()));
  std::string previous = Resources::Root();

  explicit CatalogueRoot(int items) {
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path / "UI");
    for (const auto& entry : std::filesystem::directory_iterator(previous))
      if (entry.path().filename() != "UI")
        std::filesystem::create_directory_symlink(entry.path(), path / entry.path().filename());
    const char* previews[] = {"Crate", "Ball", "Drum"};
    std::ofstream table(path / "UI/Catalogue.json");
    table << R"({"startTab": "tab_props", "tabs": [{"title": "tab_props", "items": [)";
    for (int i = 0; i < items; ++i)
      table << (i ? "," : "") << R"({"preview": "Items/Previews/)" << previews[i % 3] << R"(", "icon": "Sprites/Icons/)"
            << previews[i % 3] << R"("})";
    table << "]}]}";
    table.close();
    Resources::SetRoot(path.string());
  }
  ~CatalogueRoot() {
    Templates::Clear();
    Resources::SetRoot(previous);
    std::filesystem::remove_all(path);
  }
};

double LoadMs(int items) {
  CatalogueRoot root(items);
  RegisterRenderResourceLoaders();
  auto t0 = std::chrono::steady_clock::now();
  game::BuildSandboxHud();
  for (int i = 0; i < 2; ++i) Engine::Tick(0.02f);  // the first tab fills its grid in Start, then lays out
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  Engine::Reset();
  return ms;
}

void BM_CatalogueLoad(benchmark::State& state) {
  double small = 0, large = 0;
  for (auto _ : state) {
    small = LoadMs(1'000);
    large = LoadMs(10'000);
  }
  bench::Headline("editing.catalogue10000.load.ms", large);
  bench::Headline("editing.catalogue.ratio_10000_to_10x1000", large / (10 * small));
}
BENCHMARK(BM_CatalogueLoad)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
