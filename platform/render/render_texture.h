// RenderTexture: an offscreen target a camera can draw into (thumbnails, captures).
#pragma once
#include <memory>
#include <vector>

#include "platform/render/texture_2d.h"

struct SDL_Texture;

namespace engine {

class RenderTexture : public Resource {
 public:
  RenderTexture(int width, int height);
  ~RenderTexture() override;
  int width() const { return width_; }
  int height() const { return height_; }
  // The pixels last drawn, RGBA, bottom row first; empty without a renderer.
  std::vector<Color32> ReadPixels() const;
  // A readable copy of the pixels last drawn.
  std::shared_ptr<Texture2D> ToTexture2D() const;
  // Renderer target; created on demand, nullptr without a renderer.
  SDL_Texture* Handle() const;

 private:
  int width_, height_;
  mutable SDL_Texture* texture_ = nullptr;
  mutable uint32_t generation_ = 0;
};

}  // namespace engine
