/*
 * Wraps an SDL target texture that is created on first use and tied to the renderer's generation.
 * Drawing and reading back both go through Handle(), which makes a new texture after a renderer
 * change, so earlier contents do not carry over.
 */
#include "platform/render/render_texture.h"

#include <SDL.h>

#include "platform/core/log.h"
#include "platform/render/render_device.h"

namespace engine {

RenderTexture::RenderTexture(int width, int height) : width_(std::max(1, width)), height_(std::max(1, height)) {}

RenderTexture::~RenderTexture() {
  // With another generation the old renderer has already freed the texture, and destroying it
  // again would touch freed memory.
  if (texture_ && generation_ == RenderDevice::Generation()) SDL_DestroyTexture(texture_);
}

SDL_Texture* RenderTexture::Handle() const {
  if (!RenderDevice::IsReady()) return nullptr;
  if (texture_ && generation_ == RenderDevice::Generation()) return texture_;
  // A stale pointer is simply overwritten. After a failure it is null, so the next call tries
  // again.
  texture_ = SDL_CreateTexture(RenderDevice::Sdl(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width_, height_);
  generation_ = RenderDevice::Generation();
  if (!texture_) Log::Error("render texture: cannot create ", width_, "x", height_, ": ", SDL_GetError());
  return texture_;
}

std::vector<Color32> RenderTexture::ReadPixels() const {
  SDL_Texture* t = Handle();
  if (!t) return {};
  SDL_Renderer* r = RenderDevice::Sdl();
  SDL_Texture* previous = SDL_GetRenderTarget(r);
  // SDL reads only from the current target, hence the switch and the restore.
  SDL_SetRenderTarget(r, t);
  auto pixels = RenderDevice::ReadPixels(width_, height_);
  SDL_SetRenderTarget(r, previous);
  return pixels;
}

std::shared_ptr<Texture2D> RenderTexture::ToTexture2D() const {
  auto t = std::make_shared<Texture2D>(width_, height_);
  auto pixels = ReadPixels();
  if (!pixels.empty()) t->SetPixels32(pixels);
  t->Apply();
  return t;
}

}  // namespace engine
