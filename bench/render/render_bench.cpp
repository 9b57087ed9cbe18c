// One headless frame of layout and drawing (1280×720, software renderer) against its floor: SDL's own rectangle
// copies of the same visible textures to the same rectangles, on the same renderer in the same run.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/scenes.h"
#include "bench/headline.h"
#include "editing/scene_objects_container.h"
#include "platform/app/modules.h"
#include "platform/app/options.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/input/input_script.h"
#include "platform/render/internal/draw_command.h"
#include "platform/render/render_device.h"
#include "platform/render/render_system.h"
#include "platform/serial/templates.h"
#include "platform/ui/canvas.h"

namespace {

using namespace engine;

constexpr float kDt = 0.02f;

void StartGame() {
  static bool started = false;
  if (started) return;
  started = true;
  Options& o = Options::Current();
  o.headless = true;
  o.windowWidth = 1280;
  o.windowHeight = 720;
  o.dataDir = (std::filesystem::temp_directory_path() / "render_bench_data").string();
  SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS);
  InitPlatformModules(nullptr);
  game::RegisterScenes();
}

void Ticks(int frames) {
  for (int i = 0; i < frames; ++i) Engine::Tick(kDt);
}

// Microseconds of one call: the best of several rounds, so a busy machine counts as little as it can.
double BestMicros(const std::function<void()>& frame) {
  constexpr int kRounds = 7, kPerRound = 10;
  double best = 1e30;
  frame();
  for (int round = 0; round < kRounds; ++round) {
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kPerRound; ++i) frame();
    SDL_RenderFlush(RenderDevice::Sdl());
    auto t1 = std::chrono::steady_clock::now();
    best = std::min(best, std::chrono::duration<double, std::micro>(t1 - t0).count() / kPerRound);
  }
  return best;
}

void PlainCopies(const std::vector<internal::RecordedCopy>& copies) {
  SDL_Renderer* r = RenderDevice::Sdl();
  for (const internal::RecordedCopy& c : copies) {
    if (!c.texture) {
      SDL_SetRenderDrawBlendMode(r, c.blend);
      SDL_SetRenderDrawColor(r, 255, 255, 255, 255);
      SDL_RenderFillRect(r, &c.dst);
      continue;
    }
    SDL_SetTextureBlendMode(c.texture, c.blend);
    SDL_SetTextureColorMod(c.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(c.texture, 255);
    SDL_RenderCopy(r, c.texture, &c.src, &c.dst);
  }
}

// Times the frame as the game draws it and as plain copies; records the headline figures.
void Measure(benchmark::State& state, const std::string& name) {
  double game = 0, floor = 0, layout = 0;
  for (auto _ : state) {
    std::vector<internal::RecordedCopy> copies;
    internal::RecordDraws(&copies);
    RenderSystem::DrawToOutput();
    internal::RecordDraws(nullptr);
    // The frame's layout pass and its drawing.
    game = BestMicros([] {
      Canvas::ForceUpdateCanvases();
      RenderSystem::DrawToOutput();
    });
    floor = BestMicros([&] { PlainCopies(copies); });
    layout = BestMicros([] { Canvas::ForceUpdateCanvases(); });
    state.counters["copies"] = double(copies.size());
  }
  bench::Headline("render." + name + ".frame.ms", game / 1000);
  bench::Headline("render." + name + ".blits.ms", floor / 1000);
  bench::Headline("render." + name + ".layout.ms", layout / 1000);
  if (floor > 0) bench::Headline("render." + name + ".ratio_to_blits", game / floor);
}

void BM_RenderMenu(benchmark::State& state) {
  StartGame();
  SceneManager::LoadSceneNow(1);
  Ticks(30);
  Measure(state, "menu");
}
BENCHMARK(BM_RenderMenu)->Unit(benchmark::kMillisecond)->Iterations(3);

// The sandbox with 50 characters standing on the ground and the catalogue open on its character tab.
void BM_RenderSandbox50(benchmark::State& state) {
  StartGame();
  SceneManager::LoadSceneNow(2);
  Ticks(10);
  GameObject* prefab = Templates::Load("Items/Characters/Character");
  Transform* registry = game::SceneObjectsContainer::obj() ? game::SceneObjectsContainer::obj()->transform() : nullptr;
  for (int i = 0; prefab && i < 50; ++i)
    Instantiate(prefab, Vec3{-12.f + (i % 25) * 1.f, 0.5f + (i / 25) * 3.f, 0}, 0, registry);
  InputScriptPlayer::Start(InputScript::Parse("wait 2\ntap 180 758\n"));
  Ticks(150);
  Measure(state, "sandbox50");
}
BENCHMARK(BM_RenderSandbox50)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
