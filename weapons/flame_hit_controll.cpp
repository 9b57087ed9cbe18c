/*
 * Filters particle hits and turns the rest into marks of random size and angle, parented to the
 * struck object.
 */
#include "weapons/flame_hit_controll.h"

#include "characters/player.h"
#include "platform/core/random.h"
#include "platform/serial/type_registry.h"
#include "weapons/weapon.h"

namespace game {

ENGINE_REGISTER_COMPONENT(FlameHitControll);

void FlameHitControll::OnParticleCollision(GameObject* other) {
  if (!other) return;
  if (Weapon* w = weapon.Get())
    if (game::Player* holder = w->Player.Get(); holder && other->transform()->IsChildOf(holder->transform())) return;
  Vec2 p;
  // Without a hit point there is no place for a mark, so this collision leaves none.
  if (!FirstHitPoint(other, p)) return;
  float s = Random::Range(0.5f, 3.f);
  float angle = Random::Range(0.f, 180.f);
  MakeMark(bloodPrefab, p, angle, s, other->transform(), 4);
}

}  // namespace game
