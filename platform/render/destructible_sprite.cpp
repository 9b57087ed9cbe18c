/*
 * Copies a sprite's alpha into its own texture and clears circles from that copy, leaving the
 * source texture untouched. Start has to make the copy first; until then Cut does nothing.
 * Collisions with a matching tag call Cut at their first contact point.
 */
#include "platform/render/destructible_sprite.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collision2d.h"
#include "platform/serial/type_registry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(DestructibleSprite);

void DestructibleSprite::Start() {
  if (!sprite || !sprite->texture) return;
  const Texture2D& source = *sprite->texture;
  int w = static_cast<int>(sprite->rect.width), h = static_cast<int>(sprite->rect.height);
  alpha_ = std::make_shared<Texture2D>(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // The rect's origin is added because the sprite may be a region of a larger texture, while
      // the copy starts at (0, 0).
      uint8_t a = source.GetPixel32(x + static_cast<int>(sprite->rect.x), y + static_cast<int>(sprite->rect.y)).a;
      alpha_->SetPixel32(x, y, {255, 255, 255, a});
    }
  alpha_->Apply();
}

void DestructibleSprite::Cut(Vec2 world, float radius) {
  if (!alpha_) return;
  Vec2 local = transform()->InverseTransformPoint(world);
  float ppu = sprite->pixelsPerUnit;
  // Local units become texels counted from the rect's corner: x 0.1 at 100 pixels per unit, with
  // pivot 0.5 and width 64, gives 10 + 32 = 42.
  float cx = local.x * ppu + sprite->pivot.x * sprite->rect.width;
  float cy = local.y * ppu + sprite->pivot.y * sprite->rect.height;
  // The radius is in world units, so the object's scale is divided out: 0.1 at 100 pixels per unit
  // and scale 2 covers 5 texels.
  float r = radius * ppu / std::max(1e-6f, std::abs(transform()->lossyScale().x));
  for (int y = static_cast<int>(std::floor(cy - r)); y <= static_cast<int>(std::ceil(cy + r)); ++y)
    for (int x = static_cast<int>(std::floor(cx - r)); x <= static_cast<int>(std::ceil(cx + r)); ++x) {
      // Measures from the texel's centre, half a texel in from its corner.
      float dx = static_cast<float>(x) + 0.5f - cx, dy = static_cast<float>(y) + 0.5f - cy;
      if (dx * dx + dy * dy <= r * r) alpha_->SetPixel32(x, y, {255, 255, 255, 0});  // outside: ignored
    }
  alpha_->Apply();
  onAlphaChanged.Invoke();
}

void DestructibleSprite::OnCollisionEnter2D(const Collision2D& collision) {
  GameObject* other = collision.gameObject();
  if (cutTag.empty() || !other || !other->CompareTag(cutTag) || collision.contactCount == 0) return;
  Cut(collision.GetContact(0).point, cutRadius);
}

}  // namespace engine
