// DestructibleSprite: keeps an alpha texture of a sprite (white, the sprite's alpha) and cuts circles
// from it: where an object with cutTag strikes its collider, or through Cut. onAlphaChanged is raised
// after each cut, once the alpha texture is applied.
#pragma once
#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/render/sprite.h"
#include "platform/render/texture_2d.h"

namespace engine {

struct Collision2D;

class DestructibleSprite : public Behaviour {
 public:
  std::shared_ptr<Sprite> sprite;  // the sprite whose alpha is cut
  std::string cutTag;              // strikes by objects with this tag cut; none when empty
  float cutRadius = 0.1f;          // world units
  Event<> onAlphaChanged;

  // The alpha texture, made from the sprite at the first frame; nullptr before or without a sprite.
  const std::shared_ptr<Texture2D>& alphaTexture() const { return alpha_; }
  // Clears the texels within radius (world units) of the world point; those outside are skipped.
  void Cut(Vec2 world, float radius);

  void Start() override;
  void OnCollisionEnter2D(const Collision2D& collision) override;

  template <class V> void Visit(V& v) {
    v("sprite", sprite);
    v("cutTag", cutTag);
    v("cutRadius", cutRadius);
  }

 private:
  std::shared_ptr<Texture2D> alpha_;
};

}  // namespace engine
