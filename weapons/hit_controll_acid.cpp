/*
 * Reacts to each object the acid spray hits: a pool is destroyed, a body segment starts
 * dissolving, and other surfaces get a randomly sized and turned stain.
 */
#include "weapons/hit_controll_acid.h"

#include "characters/hip_collider.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/serial/templates.h"
#include "platform/serial/type_registry.h"
#include "weapons/acid.h"

namespace game {

ENGINE_REGISTER_COMPONENT(HitControllAcid);

void HitControllAcid::OnParticleCollision(GameObject* other) {
  if (!other) return;
  if (auto* pool = other->GetComponent<Acid>()) Destroy(pool->gameObject());
  if (auto* hip = other->GetComponent<HipCollider>()) {
    hip->StartAcid();
    return;
  }
  Vec2 p;
  // Without a hit point there is nowhere to place the stain or the splash.
  if (!FirstHitPoint(other, p)) return;
  float s = Random::Range(0.5f, 3.f);
  float angle = Random::Range(0.f, 180.f);
  MakeMark(acidPrefab, p, angle, s, nullptr, 15);
  if (acidOne) ShowSecondary(Instantiate(acidOne.Get(), Vec3{p.x, p.y, 0}, angle), 15);
}

}  // namespace game
