// The program's frame loop around the engine: options, window (or none when headless), frame timing,
// and the exit hooks (screenshot, state dump).
#pragma once
#include <functional>

#include "platform/app/options.h"
#include "platform/core/event.h"

union SDL_Event;
struct SDL_Window;

namespace engine {

class Application {
 public:
  // Parses the arguments, calls registerGame once the engine is up, opens --scene and runs frames.
  // Returns the process exit code.
  static int Main(int argc, char** argv, const std::function<void()>& registerGame);
  static void Quit();
  // Quits after this frame and makes Main return non-zero: something the command line asked for failed
  // (the input script could not be read, the screenshot or the state dump could not be written).
  static void QuitWithError();
  static bool IsQuitting();
  // Raised at exit, before the engine shuts down (state dumps hook in here).
  static Event<>& BeforeExit();
  // Every SDL event polled at the start of a frame, before the engine's input phase.
  static Event<const SDL_Event&>& SdlEvent();
  // The window, or nullptr when headless.
  static SDL_Window* Window();
};

}  // namespace engine
