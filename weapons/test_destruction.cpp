/*
 * Punches round holes into a copy of a sprite mask's texture when a collider enters the trigger.
 * Start makes the copy and shows it in the mask; MakeAHole then maps the collider's centre to a
 * texel through World2Pixel and clears a disc there. World and pixel sizes are measured on first
 * use and kept, so they belong to the scale and sprite of that moment.
 */
#include "weapons/test_destruction.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collider2d.h"
#include "platform/render/sprite.h"
#include "platform/serial/type_registry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(TestDestruction);

void TestDestruction::Start() {
  if (!spriteMask) spriteMask = GetComponent<SpriteMask>();
  SpriteMask* mask = spriteMask.Get();
  const Sprite* shown = mask ? mask->sprite.get() : nullptr;
  if (!baseTexture && shown) baseTexture = shown->texture;
  if (!mask || !baseTexture) return;
  cloneTexture = std::make_shared<Texture2D>(baseTexture->width(), baseTexture->height());
  cloneTexture->SetPixels32(baseTexture->GetPixels32());
  cloneTexture->wrapMode = TextureWrapMode::Clamp;
  cloneTexture->Apply();
  sp = Sprite::Create(cloneTexture,
                      {0, 0, static_cast<float>(cloneTexture->width()), static_cast<float>(cloneTexture->height())},
                      {0.5f, 0.5f}, shown ? shown->pixelsPerUnit : 100);
  mask->sprite = sp;
}

float TestDestruction::WidthWorld() {
  // Zero means not measured yet, so a call made without a sprite leaves it to a later one. The
  // absolute value keeps the width positive on a mirrored object.
  if (widthWorld == 0 && spriteMask && spriteMask->sprite)
    widthWorld = spriteMask->sprite->bounds().size().x * std::abs(transform()->lossyScale().x);
  return widthWorld;
}

float TestDestruction::HeightWorld() {
  if (heightWorld == 0 && spriteMask && spriteMask->sprite)
    heightWorld = spriteMask->sprite->bounds().size().y * std::abs(transform()->lossyScale().y);
  return heightWorld;
}

int TestDestruction::WidthPixel() {
  if (widthPixel == 0 && cloneTexture) widthPixel = cloneTexture->width();
  return widthPixel;
}

int TestDestruction::HeightPixel() {
  if (heightPixel == 0 && cloneTexture) heightPixel = cloneTexture->height();
  return heightPixel;
}

Texel TestDestruction::World2Pixel(Vec2 pos) {
  // Both sizes are divisors below; when either is zero the answer is texel (0, 0).
  if (WidthWorld() == 0 || HeightWorld() == 0) return {};
  Vec3 at = transform()->position();
  // A 200-texel mask 4 units wide has 50 texels per unit, so a point 1 unit right of the object
  // gives 100 + 50 = 150.
  return {RoundTexel(WidthPixel() * 0.5f + (pos.x - at.x) * (WidthPixel() / WidthWorld())),
          RoundTexel(HeightPixel() * 0.5f + (pos.y - at.y) * (HeightPixel() / HeightWorld()))};
}

void TestDestruction::OnTriggerEnter2D(Collider2D* other) {
  if (!other) return;
  // When the object has several colliders, the first one found sizes the hole, which need not be
  // the one that entered.
  if (auto* first = other->gameObject()->GetComponent<Collider2D>()) MakeAHole(first);
}

void TestDestruction::MakeAHole(const Collider2D* col) {
  if (!col || !cloneTexture || WidthWorld() == 0) return;
  Bounds b = col->bounds();
  Texel c = World2Pixel(b.center);
  // The radius is the collider's full width in texels: at 50 texels per unit, an extents.x of 0.1
  // gives a radius of 10.
  ClearTexelDisc(*cloneTexture, c, RoundTexel(b.extents.x * 2 * WidthPixel() / WidthWorld()));
  cloneTexture->Apply();
}

}  // namespace game
