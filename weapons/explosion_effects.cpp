/*
 * Shows the visible side of a blast, with both helpers doing nothing when their control or effect
 * is null.
 */
#include "weapons/explosion_effects.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/serial/templates.h"
#include "weapons/grenade_hit_control.h"

namespace game {

void LayBlastMarks(GrenadeHitControl* control, Vec2 position, float radius) {
  if (control) control->Exploded(position, radius);
}

void SpawnBlastEffect(const GameObject* effect, Vec3 position, float scale, float lifetime) {
  if (!effect) return;
  GameObject* copy = Instantiate(effect, position, 0);
  copy->SetActive(true);
  Vec3 s = copy->transform()->localScale();
  // Multiplies the copy's own scale instead of replacing it: an effect at 2 with scale 3 ends at
  // 6.
  copy->transform()->SetLocalScale(s * scale);
  if (lifetime > 0) engine::Destroy(copy, lifetime);
}

}  // namespace game
