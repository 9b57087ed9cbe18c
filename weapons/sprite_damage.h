// SpriteDamage: a sprite that bullets hole. It draws a writable copy of its texture and clears the
// alpha of a kHoleSize-texel square (colour kept) where a bullet's contact lands. A PixelCollider2D on
// the object follows the copy's outline, so later bullets pass through the holes.
#pragma once
#include <memory>

#include "foundation/game_namespace.h"
#include "platform/core/component.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture_2d.h"
#include "weapons/pixel_hole.h"

namespace engine {
struct Collision2D;
}

namespace game {

class SpriteDamage : public Behaviour {
 public:
  static constexpr int kHoleSize = 50;  // texels on a side

  Ref<SpriteRenderer> spriteRenderer;   // the sprite to hole
  std::shared_ptr<Texture2D> _texture;  // its writable copy, made at the first frame

  void Start() override;
  // A bullet's first contact point holes the sprite there.
  void OnCollisionEnter2D(const Collision2D& collision) override;
  // Clears the alpha of the square of kHoleSize texels around texCoord; texels outside the texture are
  // skipped. Nothing before the copy exists.
  void SetPixels(Texel texCoord);
  // The texel under a world point (rounded half to even), from the shown sprite's pivot and scale.
  Texel WorldToTexel(Vec2 world) const;

  template <class V> void Visit(V& v) { v("spriteRenderer", spriteRenderer); }

 private:
  // Rebuilds the object's pixel-outline collider, when it has one, from the copy.
  void FollowOutline();
};

}  // namespace game
