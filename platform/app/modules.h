// Start-up and shut-down of the engine modules that need the program's window and devices.
#pragma once
struct SDL_Window;

namespace engine {
// Called once SDL is up and the window (or none, headless) exists; each module adds its own line.
void InitPlatformModules(SDL_Window* window);
void ShutdownPlatformModules();
}  // namespace engine
