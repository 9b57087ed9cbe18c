/*
 * Explodes once, as soon as the tool awakes. _exploded is set before the blast, so a further Fire
 * does nothing, and the tool is hidden at once though destroyed later.
 */
#include "weapons/blast_effect.h"

#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/serial/type_registry.h"
#include "weapons/explosion_effects.h"
#include "weapons/explosive_utils.h"

namespace game {

ENGINE_REGISTER_COMPONENT(BlastEffect);

void BlastEffect::Fire() {
  if (_exploded) return;
  _exploded = true;
  Vec3 at = transform()->position();
  ExplosiveUtils::ExplodeAtPoint({at.x, at.y}, Radius, Force);
  SpawnBlastEffect(particleEffect.Get(), at, 1, kEffectSeconds);
  gameObject()->SetActive(false);
  engine::Destroy(gameObject(), kToolSeconds);
}

}  // namespace game
