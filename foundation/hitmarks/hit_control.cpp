/*
 * Answers a particle collision with one stain at the first hit point, sized 0.5 to 3 and turned at
 * random, and hands over a splash at the same point and angle.
 */
#include "foundation/hitmarks/hit_control.h"

#include "foundation/pools/spawn_blood.h"
#include "platform/core/random.h"
#include "platform/serial/type_registry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(HitControl);

void HitControl::OnParticleCollision(GameObject* other) {
  Vec2 p;
  if (!FirstHitPoint(other, p)) return;
  float s = Random::Range(0.5f, 3.f);
  float angle = Random::Range(0.f, 180.f);
  MakeMark(bloodPrefab, p, angle, s, nullptr, 10);
  ShowSecondary(SpawnBlood::InstantiateBlood(bloodOne, Vec3{p.x, p.y, 0}, angle, instantiated), 10);
}

}  // namespace game
