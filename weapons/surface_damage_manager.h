// SurfaceDamageManager: keeps its object's sprite mask in step with the alpha texture of the
// destructible sprite beside it, so the mask shows exactly what has not been cut away.
#pragma once
#include <memory>

#include "foundation/game_namespace.h"
#include "platform/core/component.h"
#include "platform/render/destructible_sprite.h"
#include "platform/render/sprite_mask.h"

namespace game {

class SurfaceDamageManager : public Behaviour {
 public:
  Ref<SpriteMask> spriteMask;
  std::shared_ptr<Texture2D> tex2D;  // the destructible's alpha texture

  void Start() override;
  void OnDestroy() override;
  // Copies the destructible's alpha into the mask's texture, made once and then changed in place.
  void ChangeSprite();

  template <class V> void Visit(V& v) { v("spriteMask", spriteMask); }

 private:
  Ref<DestructibleSprite> destructible_;
  std::shared_ptr<Texture2D> copy_;
  std::shared_ptr<Sprite> sprite_;
};

}  // namespace game
