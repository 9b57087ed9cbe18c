#include "platform/app/modules.h"

#include "platform/app/state_dump.h"

namespace engine {

void InitPlatformModules(SDL_Window* window) {
  (void)window;
  StateDump::Install();
}

void ShutdownPlatformModules() {}

}  // namespace engine
