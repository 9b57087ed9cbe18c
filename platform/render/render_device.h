// The SDL renderer everything draws through: on the window (accelerated when available, else software),
// or headless, a software renderer on a surface of the requested size.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/texture_2d.h"

struct SDL_Renderer;
struct SDL_Window;

namespace engine {

class RenderDevice {
 public:
  // Opens the renderer on window, or headless on a width × height surface when window is nullptr.
  // Replaces a renderer already open (textures re-upload on their next draw).
  static bool Init(SDL_Window* window, int width, int height);
  static void Shutdown();
  static bool IsReady();
  static bool IsHeadless();
  // True on SDL's software renderer (headless, or a window without acceleration): it blits rectangles of
  // a texture's own size fast and scales or mirrors them pixel by pixel.
  static bool IsSoftware();
  static SDL_Renderer* Sdl();
  // Output size in pixels (window drawable or headless surface).
  static int Width();
  static int Height();
  // Changes on every Init, so textures know their handles went stale.
  static uint32_t Generation();

  // Reads the current render target as RGBA, bottom row first (empty when not ready).
  static std::vector<Color32> ReadPixels(int width, int height);
  // Writes the current render target to a PNG file; false and a log line on failure.
  static bool SavePNG(const std::string& file);
  static void Present();
};

}  // namespace engine
