#include "weapons/explosive.h"

#include "foundation/audio/sfx_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/transform.h"
#include "platform/render/sprite.h"
#include "platform/serial/type_registry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(Explosive);

void Explosive::Fire() {
  if (_exploded || IsFuseLit()) return;
  if (SFXManager* sfx = SFXManager::Current(); sfx && activeClip)
    sfx->CustomClipDelay(activeClip, Vec2(transform()->position()), 1);
  ExplodeWithDelay(Delay);
}

void Explosive::ExplodeWithDelay(float delay) {
  if (_exploded || IsFuseLit()) return;
  c = StartRoutine(Explode(delay));
}

void Explosive::BulletHit(Vec3) { ExplodeNow(); }

void Explosive::ExplodeNow() { _exploded = true; }

Routine Explosive::Explode(float delay) {
  if (_exploded) co_return;
  co_await WaitForSeconds(delay);
  c = {};
  ExplodeNow();
}

}  // namespace game
