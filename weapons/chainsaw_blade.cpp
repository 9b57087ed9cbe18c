/*
 * Turns a trigger contact into a cut. A time gate comes first, then the marker check, and only
 * then does the contact reach either the body segment's own damage handling or the surface impact.
 */
#include "weapons/chainsaw_blade.h"

#include "characters/balance_hip.h"
#include "foundation/surfaces/surface_manager.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/serial/type_registry.h"
#include "weapons/knife_hittable.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ChainSawBlade);
ENGINE_REGISTER_COMPONENT(KnifeHittable);

void ChainSawBlade::OnTriggerEnter2D(Collider2D* other) {
  if (Time::time < lastFrame + kGateSeconds) return;
  // Stamped before the target is checked, so an unmarked contact at 1.0 s also closes the blade
  // until 1.3 s.
  lastFrame = Time::time;
  Rigidbody2D* body = other ? other->attachedRigidbody() : nullptr;
  if (!body || !other->GetComponent<KnifeHittable>()) return;
  Vec3 at = transform()->position();
  Vec2 p = other->ClosestPoint({at.x, at.y});
  // The marker sits on the collider's object, but the hip is looked up on the object carrying the
  // body.
  if (auto* hip = body->GetComponent<BalanceHip>()) {
    hip->TakeDamage(damage);
    hip->BloodSplash(p, {at.x, at.y}, damage);
    hip->StartBleed({p.x, p.y, 0}, damage);
  } else if (SurfaceManager* surfaces = SurfaceManager::Current()) {
    surfaces->HandleImpact(other->gameObject(), {p.x, p.y, 0});
  }
}

}  // namespace game
