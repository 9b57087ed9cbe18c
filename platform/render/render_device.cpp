/*
 * Holds the program's single SDL renderer and reads its pixels back. Init tries the window
 * accelerated, then the window in software, then a memory surface, and the queries report what it
 * settled on. Init and Shutdown both raise the generation, which lets textures detect that the
 * renderer they were made on is gone.
 */
#include "platform/render/render_device.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/core/log.h"

namespace engine {
namespace {
struct Device {
  SDL_Renderer* renderer = nullptr;
  SDL_Surface* surface = nullptr;  // headless target
  SDL_Window* window = nullptr;
  bool software = false;
  // Starts at 1, so a texture whose stored generation is still 0 does not match.
  uint32_t generation = 1;
};
Device& D() {
  static Device d;
  return d;
}
}  // namespace

bool RenderDevice::Init(SDL_Window* window, int width, int height) {
  // Closes an earlier renderer first; its pointers are overwritten below and would leak.
  Shutdown();
  auto& d = D();
  ++d.generation;
  if (window) {
    d.renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!d.renderer) d.renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (d.renderer) {
      d.window = window;
      SDL_RendererInfo info;
      d.software = SDL_GetRendererInfo(d.renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
      return true;
    }
    // Falls through to the surface path. d.window stays null, so Present does nothing afterwards.
    Log::Warning("render: no renderer on the window (", SDL_GetError(), "); drawing headless");
  }
  d.surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32, SDL_PIXELFORMAT_RGBA32);
  if (!d.surface) {
    Log::Error("render: cannot create a ", width, "x", height, " surface: ", SDL_GetError());
    return false;
  }
  d.renderer = SDL_CreateSoftwareRenderer(d.surface);
  if (!d.renderer) {
    Log::Error("render: no software renderer: ", SDL_GetError());
    // The surface must be cleared along with the failure, because IsHeadless judges by this
    // pointer alone.
    SDL_FreeSurface(d.surface);
    d.surface = nullptr;
    return false;
  }
  d.software = true;
  return true;
}

void RenderDevice::Shutdown() {
  auto& d = D();
  // The renderer goes before the surface, since a software renderer draws into it. SDL frees the
  // renderer's textures with it.
  if (d.renderer) SDL_DestroyRenderer(d.renderer);
  if (d.surface) SDL_FreeSurface(d.surface);
  d.renderer = nullptr;
  d.surface = nullptr;
  d.window = nullptr;
  d.software = false;
  ++d.generation;
}

bool RenderDevice::IsReady() { return D().renderer != nullptr; }
bool RenderDevice::IsHeadless() { return D().surface != nullptr; }
bool RenderDevice::IsSoftware() { return D().software; }
SDL_Renderer* RenderDevice::Sdl() { return D().renderer; }
uint32_t RenderDevice::Generation() { return D().generation; }

int RenderDevice::Width() {
  int w = 0, h = 0;
  if (D().renderer) SDL_GetRendererOutputSize(D().renderer, &w, &h);
  return w;
}
int RenderDevice::Height() {
  int w = 0, h = 0;
  if (D().renderer) SDL_GetRendererOutputSize(D().renderer, &w, &h);
  return h;
}

std::vector<Color32> RenderDevice::ReadPixels(int width, int height) {
  std::vector<Color32> out;
  if (!D().renderer || width <= 0 || height <= 0) return out;
  // A separate buffer, so a failed read still returns an empty vector rather than blank pixels.
  std::vector<Color32> rows(static_cast<size_t>(width) * height);
  if (SDL_RenderReadPixels(D().renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rows.data(), width * 4) != 0) {
    Log::Error("render: cannot read pixels: ", SDL_GetError());
    return out;
  }
  out.resize(rows.size());
  // SDL delivers the top row first. With height 3, output rows 0, 1, 2 come from rows 2, 1, 0.
  for (int y = 0; y < height; ++y)
    std::copy_n(&rows[static_cast<size_t>(height - 1 - y) * width], width, &out[static_cast<size_t>(y) * width]);
  return out;
}

bool RenderDevice::SavePNG(const std::string& file) {
  int w = Width(), h = Height();
  auto pixels = ReadPixels(w, h);
  if (pixels.empty()) return false;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return false;
  // Turns the rows back to top first for the PNG. The destination advances by pitch in bytes,
  // because SDL may pad surface rows beyond w * 4.
  for (int y = 0; y < h; ++y)
    std::copy_n(&pixels[static_cast<size_t>(h - 1 - y) * w], w,
                reinterpret_cast<Color32*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch));
  bool ok = IMG_SavePNG(s, file.c_str()) == 0;
  if (!ok) Log::Error("render: cannot write '", file, "': ", IMG_GetError());
  SDL_FreeSurface(s);
  return ok;
}

// A headless renderer has no window to show the frame on, so this is a no-op there.
void RenderDevice::Present() {
  if (D().renderer && D().window) SDL_RenderPresent(D().renderer);
}

}  // namespace engine
