/*
 * Passes a particle hit on to the struck object's Inflamable, after ruling out the holder.
 */
#include "weapons/flame.h"

#include "characters/player.h"
#include "platform/core/transform.h"
#include "platform/serial/type_registry.h"
#include "weapons/inflamable.h"
#include "weapons/weapon.h"

namespace game {

ENGINE_REGISTER_COMPONENT(Flame);

void Flame::OnParticleCollision(GameObject* other) {
  if (!other) return;
  if (Weapon* gun = weapon.Get())
    if (game::Player* holder = gun->Player.Get()) {
      const Transform* root = holder->transform();
      // The walk begins at the struck object itself, so the holder's root counts as well as its
      // descendants at any depth.
      for (const Transform* t = other->transform(); t; t = t->parent())
        if (t == root) return;  // the holder's own body
    }
  if (auto* target = other->GetComponent<Inflamable>()) target->SetOnfire();
}

}  // namespace game
