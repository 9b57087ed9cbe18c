// TestDestruction: a sprite mask that whatever enters its trigger holes. It masks with its own copy of
// its sprite's texture and clears a circle, twice as wide as the entering collider, where it lies.
#pragma once
#include <memory>

#include "foundation/game_namespace.h"
#include "platform/core/component.h"
#include "platform/render/sprite_mask.h"
#include "platform/render/texture_2d.h"
#include "weapons/pixel_hole.h"

namespace engine {
class Collider2D;
}

namespace game {

class TestDestruction : public Behaviour {
 public:
  std::shared_ptr<Texture2D> baseTexture;   // copied at the first frame; the mask's texture when unset
  std::shared_ptr<Texture2D> cloneTexture;  // the writable copy the mask shows
  Ref<SpriteMask> spriteMask;
  std::shared_ptr<Sprite> sp;  // the mask's sprite over the copy, made once

  void Start() override;
  void OnTriggerEnter2D(Collider2D* other) override;
  // Clears the circle of radius (the collider's full width in texels) around the collider's centre;
  // texels outside the texture are skipped. The copy and its sprite change in place.
  void MakeAHole(const Collider2D* col);
  // The texel under a world point, the object's position taken as the sprite's centre (rounded half to
  // even).
  Texel World2Pixel(Vec2 pos);

  // The mask's size in world units and its texture's in texels, taken on first use.
  float WidthWorld();
  float HeightWorld();
  int WidthPixel();
  int HeightPixel();

  template <class V> void Visit(V& v) { v("spriteMask", spriteMask); }

 private:
  float widthWorld = 0, heightWorld = 0;
  int32_t widthPixel = 0, heightPixel = 0;
};

}  // namespace game
