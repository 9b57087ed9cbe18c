// ParticleSystemRenderer: draws the particles of the ParticleSystem on its object as textured quads.
// Without a sprite, particles use a soft round dot.
#pragma once
#include <memory>

#include "platform/render/renderer.h"
#include "platform/render/sprite.h"

namespace engine {

class ParticleSystemRenderer : public Renderer {
 public:
  std::shared_ptr<Sprite> sprite;

  Bounds bounds() const override;
  void Draw(WorldBatch& batch) override;

  template <class V> void Visit(V& v) {
    Renderer::Visit(v);
    v("sprite", sprite);
  }
};

}  // namespace engine
