/*
 * Drives a whole run: parses the options, starts SDL and the modules, loads the scene, ticks the
 * engine, then tears down in a fixed order. Quit and QuitWithError only raise flags shared by this
 * code; Main reads one at the top of the loop and the other at the very end, so a failure reported
 * by an exit hook still reaches the exit code.
 */
#include "platform/app/application.h"

#include <SDL.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/app/modules.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/render/render_system.h"
#include "platform/ui/canvas.h"

namespace engine {
namespace {
bool quitting = false;
bool failed = false;
SDL_Window* window = nullptr;
}  // namespace

Event<const SDL_Event&>& Application::SdlEvent() {
  static Event<const SDL_Event&> e;
  return e;
}
SDL_Window* Application::Window() { return window; }

void Application::Quit() { quitting = true; }
void Application::QuitWithError() {
  quitting = true;
  failed = true;
}
bool Application::IsQuitting() { return quitting; }
Event<>& Application::BeforeExit() {
  static Event<> e;
  return e;
}

// Returns 2 for bad arguments, 1 for a failed start or run, 0 otherwise.
int Application::Main(int argc, char** argv, const std::function<void()>& registerGame) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto parsed = Options::Parse(args, error);
  if (!parsed) {
    std::fprintf(stderr, "%s\n%s\n", error.c_str(), Options::Usage());
    return 2;
  }
  Options::Current() = *parsed;
  const Options& o = Options::Current();
  if (o.headless) {
    // SDL picks its drivers when a subsystem starts, so these must be set before SDL_Init.
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) {
    Log::Error("SDL could not start: ", SDL_GetError());
    return 1;
  }
  if (!o.headless) {
    window = SDL_CreateWindow("Sandbox", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.windowWidth, o.windowHeight,
                              SDL_WINDOW_RESIZABLE);
    if (!window) Log::Warning("no window: ", SDL_GetError());
  }

  InitPlatformModules(window);
  // Headless, only screenshots show what is drawn.
  RenderSystem::DrawOnlyForScreenshots(o.headless);
  registerGame();
  if (!SceneManager::LoadSceneNow(o.scene)) {
    SDL_Quit();
    return 1;
  }

  // Read after the scene has loaded, so loading time does not count into the first frame's step.
  uint64_t last = SDL_GetPerformanceCounter();
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  bool screenshotTaken = false;
  for (int frame = 0; !quitting && (o.frames < 0 || frame < o.frames); ++frame) {
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
      if (ev.type == SDL_QUIT) quitting = true;
      SdlEvent().Invoke(ev);
    }
    uint64_t now = SDL_GetPerformanceCounter();
    float dt = o.fixedFrameTime > 0 ? o.fixedFrameTime : static_cast<float>((now - last) / freq);
    // Must stay above the bool of the same name, which hides the clock value for the rest of the
    // body.
    last = now;
    // Screenshots are taken in the frame's render, before it is presented (frames count from 1).
    bool last = o.frames > 0 && frame == o.frames - 1;
    // With --frames 10 alone this picks frame index 9; with --screenshot-at 3 it picks index 2.
    if (!o.screenshot.empty() && (o.screenshotAt > 0 ? frame + 1 == o.screenshotAt : last)) {
      RenderSystem::RequestScreenshot(o.screenshot, [](bool written) {
        if (!written) QuitWithError();
      });
      screenshotTaken = true;
    }
    Engine::Tick(dt);
    if (!o.headless && o.fixedFrameTime <= 0) SDL_Delay(1);
  }

  // Covers runs in which the chosen frame never came, such as --frames 5 --screenshot-at 9,
  // --frames 0, or an open-ended run without --screenshot-at.
  if (!o.screenshot.empty() && !screenshotTaken) {
    Canvas::ForceUpdateCanvases();  // no frame may have laid the scene out yet
    if (!RenderSystem::SaveScreenshotNow(o.screenshot)) QuitWithError();
  }
  // Runs while the scene still exists, since the hooks read it.
  BeforeExit().Invoke();
  Engine::Reset();
  ShutdownPlatformModules();
  if (window) SDL_DestroyWindow(window);
  SDL_Quit();
  if (failed) std::fprintf(stderr, "sandbox: the run failed; see the log above\n");
  return failed ? 1 : 0;
}

}  // namespace engine
