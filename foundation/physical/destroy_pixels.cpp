/*
 * Gives the object a private texture on waking, then turns the first contact point of a collision
 * into a texel, blanks a square around it and applies the change. Awake has to succeed first:
 * without the texture, the collision handler and ClearSquare return early and TexelAt yields (0,
 * 0).
 */
#include "foundation/physical/destroy_pixels.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/collision2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/serial/type_registry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(DestroyPixels);

void DestroyPixels::Awake() {
  auto* renderer = GetComponent<SpriteRenderer>();
  if (!renderer || !renderer->sprite || !renderer->sprite->texture) return;
  const Sprite& old = *renderer->sprite;
  // Other sprites may use the source texture, and holes punched into it would show on them too.
  texture = std::make_shared<Texture2D>(old.texture->width(), old.texture->height());
  texture->SetPixels32(old.texture->GetPixels32());
  texture->filterMode = FilterMode::Point;
  texture->wrapMode = TextureWrapMode::Clamp;
  texture->Apply();
  // TexelAt reads rectangle, pivot and scale back from the current sprite, so its result follows
  // the values given here.
  renderer->sprite = Sprite::Create(texture, old.rect, {0, 0}, old.pixelsPerUnit);
}

Vec2 DestroyPixels::TexelAt(Vec2 worldPoint) const {
  auto* renderer = GetComponent<SpriteRenderer>();
  if (!renderer || !renderer->sprite || !texture) return {};
  const Sprite& s = *renderer->sprite;
  Vec2 local = transform()->InverseTransformPoint(worldPoint);
  // The pivot counts as a fraction of the rectangle. With rect.x 0, pivot.x 0 and 100 pixels per
  // unit, local.x 0.25 gives texel 25.
  float x = std::nearbyint(s.rect.x + (local.x + s.pivot.x * s.rect.width / s.pixelsPerUnit) * s.pixelsPerUnit);
  float y = std::nearbyint(s.rect.y + (local.y + s.pivot.y * s.rect.height / s.pixelsPerUnit) * s.pixelsPerUnit);
  return {Mathf::Clamp(x, 0.f, float(texture->width() - 1)), Mathf::Clamp(y, 0.f, float(texture->height() - 1))};
}

void DestroyPixels::ClearSquare(int x, int y) {
  if (!texture) return;
  // Near an edge the hole shrinks instead of wrapping: x = 2 spans -3 to 6 and clears columns 0 to
  // 6.
  for (int py = y - 5; py <= y + 4; ++py)
    for (int px = x - 5; px <= x + 4; ++px)
      if (px >= 0 && py >= 0 && px < texture->width() && py < texture->height()) texture->SetPixel32(px, py, {});
}

void DestroyPixels::OnCollisionEnter2D(const Collision2D& collision) {
  if (!texture || collision.contactCount < 1) return;
  Vec2 texel = TexelAt(collision.GetContact(0).point);
  ClearSquare(static_cast<int>(texel.x), static_cast<int>(texel.y));
  // Only the collider that was hit goes, so an object with several can take a hole for each.
  if (Collider2D* own = collision.otherCollider.Get()) Destroy(own);
  texture->Apply();
}

}  // namespace game
