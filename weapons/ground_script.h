// GroundScript: ground drawn by a sprite that bullets hole. It shows its own writable copy of the
// texture and clears a circle twice as wide as the striking collider where it lies; its pixel-outline
// collider follows the holes, and OnMakeHole is raised after each one.
#pragma once
#include <memory>

#include "foundation/game_namespace.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/render/material.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture_2d.h"
#include "weapons/pixel_collider2d.h"
#include "weapons/pixel_hole.h"

namespace engine {
class Collider2D;
struct Collision2D;
}  // namespace engine

namespace game {

class GroundScript : public Behaviour {
 public:
  std::shared_ptr<Texture2D> baseTexture;   // copied at the first frame; the shown sprite's when unset
  std::shared_ptr<Texture2D> cloneTexture;  // the writable copy the renderer shows
  Ref<SpriteRenderer> sr;
  std::shared_ptr<Material> material;  // given to the renderer at the first frame when set
  Event<> OnMakeHole;
  Ref<PixelCollider2D> pixelCollider;  // added at the first frame

  void Start() override;
  // A bullet's collider holes the ground where it strikes.
  void OnCollisionEnter2D(const Collision2D& collision) override;
  // Clears the circle of radius (the collider's full width in texels) around the collider's centre;
  // texels outside the texture are skipped. Rebuilds the outline, then raises OnMakeHole.
  void MakeAHole(const Collider2D* col);
  // The texel under a world point, the object's position taken as the sprite's centre.
  Texel World2Pixel(Vec2 pos);
  // Shows the copy: one sprite over it, made once and changed in place afterwards.
  void UpdateTexture();

  // The sprite's size in world units (from the renderer's bounds) and its texture's in texels, taken on
  // first use.
  float WidthWorld();
  float HeightWorld();
  int WidthPixel();
  int HeightPixel();

  template <class V> void Visit(V& v) {
    v("sr", sr);
    v("material", material);
  }

 private:
  float widthWorld = 0, heightWorld = 0;
  int32_t widthPixel = 0, heightPixel = 0;
  std::shared_ptr<Sprite> shown_;
};

}  // namespace game
