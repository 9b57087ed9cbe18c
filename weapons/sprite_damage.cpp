/*
 * Cuts square holes into a private copy of a sprite's texture where bullets touch it. Start makes
 * the copy and shows it in place of the source. After that a bullet's contact point goes through
 * WorldToTexel to SetPixels, which clears the alpha, applies the texture and has the outline
 * collider rebuilt. Hits that arrive before the copy exists change nothing.
 */
#include "weapons/sprite_damage.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collision2d.h"
#include "platform/render/sprite.h"
#include "platform/serial/type_registry.h"
#include "weapons/pixel_collider2d.h"

namespace game {

ENGINE_REGISTER_COMPONENT(SpriteDamage);

void SpriteDamage::Start() {
  SpriteRenderer* renderer = spriteRenderer.Get();
  if (!renderer) renderer = spriteRenderer = GetComponent<SpriteRenderer>();
  const Sprite* shown = renderer ? renderer->sprite.get() : nullptr;
  if (!shown || !shown->texture) return;
  const Texture2D& source = *shown->texture;
  _texture = std::make_shared<Texture2D>(source.width(), source.height());
  _texture->filterMode = FilterMode::Point;
  _texture->wrapMode = TextureWrapMode::Clamp;
  // The holes are cut into this copy, so the source texture, which other sprites may share, keeps
  // its pixels.
  _texture->SetPixels32(source.GetPixels32());
  _texture->Apply();
  // The assignment can release the old sprite, and shown and source both point into it, so neither
  // may be used after this statement.
  renderer->sprite =
      Sprite::Create(_texture, {0, 0, static_cast<float>(source.width()), static_cast<float>(source.height())},
                     {0.5f, 0.5f}, shown->pixelsPerUnit);
  FollowOutline();
}

void SpriteDamage::FollowOutline() {
  if (auto* outline = GetComponent<PixelCollider2D>()) outline->Regenerate();
}

Texel SpriteDamage::WorldToTexel(Vec2 world) const {
  const SpriteRenderer* renderer = spriteRenderer.Get();
  const Sprite* shown = renderer ? renderer->sprite.get() : nullptr;
  if (!shown) return {};
  Vec2 local = renderer->transform()->InverseTransformPoint(world);
  // With local x 0.2, 100 pixels per unit and a 64-texel rectangle at x 0 with pivot 0.5, this
  // gives 20 + 32 = 52.
  float x = local.x * shown->pixelsPerUnit + shown->pivot.x * shown->rect.width + shown->rect.x;
  float y = local.y * shown->pixelsPerUnit + shown->pivot.y * shown->rect.height + shown->rect.y;
  return {RoundTexel(x), RoundTexel(y)};
}

void SpriteDamage::OnCollisionEnter2D(const Collision2D& collision) {
  GameObject* other = collision.gameObject();
  if (!other || !other->CompareTag("Bullet") || collision.contactCount == 0) return;
  SetPixels(WorldToTexel(collision.GetContact(0).point));
}

void SpriteDamage::SetPixels(Texel at) {
  if (!_texture) return;
  // The upper bound is excluded, which keeps the side at exactly kHoleSize: a centre of 100 clears
  // texels 75 to 124.
  for (int y = at.y - kHoleSize / 2; y < at.y + kHoleSize / 2; ++y)
    for (int x = at.x - kHoleSize / 2; x < at.x + kHoleSize / 2; ++x) {
      if (x < 0 || y < 0 || x >= _texture->width() || y >= _texture->height()) continue;
      Color32 c = _texture->GetPixel32(x, y);
      c.a = 0;
      _texture->SetPixel32(x, y, c);
    }
  _texture->Apply();
  FollowOutline();
}

}  // namespace game
