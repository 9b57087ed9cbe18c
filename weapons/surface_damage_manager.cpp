/*
 * Copies the alpha texture of a destructible sprite into a sprite mask each time the destructible
 * reports a change. Start looks up the components and subscribes ChangeSprite, and OnDestroy drops
 * the subscription. The mask shows a sprite and texture held here, which are remade only when the
 * alpha texture's size differs and are otherwise refilled.
 */
#include "weapons/surface_damage_manager.h"

#include "platform/core/game_object.h"
#include "platform/serial/type_registry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(SurfaceDamageManager);

void SurfaceDamageManager::Start() {
  if (!spriteMask) spriteMask = GetComponent<SpriteMask>();
  destructible_ = GetComponent<DestructibleSprite>();
  if (DestructibleSprite* d = destructible_.Get()) d->onAlphaChanged.Add(this, &SurfaceDamageManager::ChangeSprite);
}

void SurfaceDamageManager::OnDestroy() {
  if (DestructibleSprite* d = destructible_.Get()) d->onAlphaChanged.RemoveOwner(this);
}

void SurfaceDamageManager::ChangeSprite() {
  DestructibleSprite* d = destructible_.Get();
  SpriteMask* mask = spriteMask.Get();
  if (!d || !mask || !d->alphaTexture()) return;
  tex2D = d->alphaTexture();
  if (!copy_ || copy_->width() != tex2D->width() || copy_->height() != tex2D->height()) {
    // The scale is read from the sprite the mask shows now, before it is replaced, so a texel
    // keeps its size in the world.
    float ppu = mask->sprite ? mask->sprite->pixelsPerUnit : 100;
    copy_ = std::make_shared<Texture2D>(tex2D->width(), tex2D->height());
    sprite_ = Sprite::Create(copy_, {0, 0, static_cast<float>(tex2D->width()), static_cast<float>(tex2D->height())},
                             {0.5f, 0.5f}, ppu);
  }
  copy_->SetPixels32(tex2D->GetPixels32());
  copy_->Apply();
  mask->sprite = sprite_;
}

}  // namespace game
