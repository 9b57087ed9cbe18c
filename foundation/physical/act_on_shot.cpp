/*
 * Passes a shot on to the listeners of Actions once it clears both damage thresholds and the
 * chance; damage equal to a threshold passes.
 */
#include "foundation/physical/act_on_shot.h"

#include "foundation/damage/projectile.h"
#include "platform/core/random.h"
#include "platform/serial/type_registry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ActOnShot);

void ActOnShot::OnShot(const Shot& shot) {
  if (shot.damage < ShotDamageThreshold) return;
  // A shot without a cartridge skips this test.
  if (Projectile* b = shot.cartridge.Get(); b && b->damage < CartridgeDamageThreshold) return;
  if (Random::value() > Chance) return;
  Actions.Invoke(shot);
}

}  // namespace game
