/*
 * Makes ground that projectiles can bore holes into. Start() copies the base texture and builds
 * the pixel collider; each hole then clears texels in the copy and regenerates the outline. The
 * size getters supply the scale between world and texels.
 */
#include "weapons/ground_script.h"

#include <cmath>

#include "foundation/damage/projectile.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/collision2d.h"
#include "platform/render/sprite.h"
#include "platform/serial/type_registry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(GroundScript);

void GroundScript::Start() {
  pixelCollider = GetComponent<PixelCollider2D>();
  if (!pixelCollider) pixelCollider = gameObject()->AddComponent<PixelCollider2D>();
  if (!sr) sr = GetComponent<SpriteRenderer>();
  SpriteRenderer* renderer = sr.Get();
  if (!renderer) return;
  if (material) renderer->SetMaterial(material);
  if (!baseTexture && renderer->sprite) baseTexture = renderer->sprite->texture;
  if (!baseTexture) return;
  // Holes are cut into this copy, so the base texture stays whole for whatever else uses it.
  cloneTexture = std::make_shared<Texture2D>(baseTexture->width(), baseTexture->height());
  cloneTexture->SetPixels32(baseTexture->GetPixels32());
  cloneTexture->wrapMode = TextureWrapMode::Clamp;
  cloneTexture->Apply();
  UpdateTexture();
  pixelCollider->Regenerate();
}

void GroundScript::UpdateTexture() {
  SpriteRenderer* renderer = sr.Get();
  if (!renderer || !cloneTexture) return;
  // Built once over the copy and then reused, since later holes change the same texture. The
  // centre pivot is what lets World2Pixel() take the object's position as the middle of the image.
  if (!shown_) {
    float ppu = renderer->sprite ? renderer->sprite->pixelsPerUnit : 100;
    shown_ = Sprite::Create(
        cloneTexture, {0, 0, static_cast<float>(cloneTexture->width()), static_cast<float>(cloneTexture->height())},
        {0.5f, 0.5f}, ppu);
  }
  renderer->sprite = shown_;
}

float GroundScript::WidthWorld() {
  // Kept after the first non-zero reading, so a later change of scale is not picked up.
  if (widthWorld == 0 && sr && sr->sprite) widthWorld = sr->bounds().size().x;
  return widthWorld;
}

float GroundScript::HeightWorld() {
  if (heightWorld == 0 && sr && sr->sprite) heightWorld = sr->bounds().size().y;
  return heightWorld;
}

int GroundScript::WidthPixel() {
  if (widthPixel == 0 && cloneTexture) widthPixel = cloneTexture->width();
  return widthPixel;
}

int GroundScript::HeightPixel() {
  if (heightPixel == 0 && cloneTexture) heightPixel = cloneTexture->height();
  return heightPixel;
}

Texel GroundScript::World2Pixel(Vec2 pos) {
  if (WidthWorld() == 0 || HeightWorld() == 0) return {};
  Vec3 at = transform()->position();
  // For ground 200 texels and 4 units wide at x 10, the point x 11 maps to 100 + 1 * 50 = 150.
  return {RoundTexel(WidthPixel() * 0.5f + (pos.x - at.x) * (WidthPixel() / WidthWorld())),
          RoundTexel(HeightPixel() * 0.5f + (pos.y - at.y) * (HeightPixel() / HeightWorld()))};
}

void GroundScript::OnCollisionEnter2D(const Collision2D& collision) {
  GameObject* other = collision.gameObject();
  if (other && other->GetComponent<Projectile>()) MakeAHole(collision.collider.Get());
}

void GroundScript::MakeAHole(const Collider2D* col) {
  if (!col || !cloneTexture || WidthWorld() == 0) return;
  Bounds b = col->bounds();
  // Extents are half sizes, hence the doubling: 0.1 on that same ground gives 0.2 * 200 / 4 = 10
  // texels.
  ClearTexelDisc(*cloneTexture, World2Pixel(b.center), RoundTexel(b.extents.x * 2 * WidthPixel() / WidthWorld()));
  cloneTexture->Apply();
  UpdateTexture();
  // Comes after the texels are cleared and applied, so listeners are told once the new outline is
  // in place.
  if (PixelCollider2D* outline = pixelCollider.Get()) outline->Regenerate();
  OnMakeHole.Invoke();
}

}  // namespace game
