// SpriteRenderer: draws a sprite at its transform, tinted by color, optionally mirrored.
#pragma once
#include <memory>

#include "platform/render/renderer.h"
#include "platform/render/sprite.h"

namespace engine {

class SpriteRenderer : public Renderer {
 public:
  // May be null: nothing is drawn.
  std::shared_ptr<Sprite> sprite;
  Color color = Color::white();
  bool flipX = false;
  bool flipY = false;

  Bounds bounds() const override;
  void Draw(WorldBatch& batch) override;

  template <class V> void Visit(V& v) {
    Renderer::Visit(v);
    v("sprite", sprite);
    v("color", color);
    v("flipX", flipX);
    v("flipY", flipY);
  }
};

}  // namespace engine
