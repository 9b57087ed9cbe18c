/*
 * Turns collisions into a single blast. The collision handlers judge each contact by impact speed
 * and by a flag that remembers a touching vehicle, and ExplodeNow() runs the blast once
 * BeginExplosion() lets it.
 */
#include "weapons/explosive_barrel.h"

#include "platform/core/engine.h"
#include "platform/core/layers.h"
#include "platform/core/transform.h"
#include "platform/physics/collision2d.h"
#include "platform/serial/type_registry.h"
#include "weapons/bullet.h"
#include "weapons/explosion_effects.h"
#include "weapons/explosive_utils.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ExplosiveBarrel);

namespace {
bool IsVehicle(const GameObject* g) { return g && g->layer == LayerMask::NameToLayer("Vehicle"); }
}  // namespace

void ExplosiveBarrel::OnCollisionEnter2D(const Collision2D& collision) {
  GameObject* other = collision.gameObject();
  if (!other || other->GetComponent<Bullet>()) return;  // bullets act through "Shot"
  const float speed = collision.relativeVelocity.Magnitude();
  if (speed >= kImpactSpeed) ExplodeNow();
  if (IsVehicle(other)) {
    _isCollidedVehicle = true;
    if (speed > kVehicleImpactSpeed) ExplodeNow();
  }
  // The vehicle contact has to come first: a block touched while the flag is still false does
  // nothing here.
  if (other->CompareTag("Build") && _isCollidedVehicle) ExplodeNow();
}

void ExplosiveBarrel::OnCollisionExit2D(const Collision2D& collision) {
  if (IsVehicle(collision.gameObject())) _isCollidedVehicle = false;
}

void ExplosiveBarrel::ExplodeNow() {
  if (!BeginExplosion()) return;
  const float s = BlastScale();
  const Vec3 at = transform()->position();
  // Detached before the barrel is destroyed below, since children still attached would be
  // destroyed with it.
  if (GameObject* pieces = brokenParts.Get()) {
    // At the scene root, outside the saved registry; the pieces remove themselves.
    pieces->transform()->SetParent(nullptr, true);
    pieces->SetActive(true);
  }
  ExplosiveUtils::ExplodeAtPointAndIgnite(Vec2(at), Radius * s, Force * s, s * static_cast<float>(_damage));
  PlayExplosionFeedback();
  if (sprite) sprite->SetActive(false);
  // The marks use the plain Radius, while the blast above reaches Radius times the scale.
  LayBlastMarks(blackEffect.Get(), Vec2(at), Radius);
  SpawnBlastEffect(particleEffect.Get(), at, 1, 2);
  engine::Destroy(gameObject(), 1);
}

}  // namespace game
