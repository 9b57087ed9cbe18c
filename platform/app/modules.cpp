#include "platform/app/modules.h"

namespace engine {

void InitPlatformModules(SDL_Window* window) { (void)window; }

void ShutdownPlatformModules() {}

}  // namespace engine
