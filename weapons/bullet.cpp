#include "weapons/bullet.h"

#include <cmath>

#include "platform/core/transform.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/collision2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/serial/type_registry.h"
#include "vehicles/vehicle_part.h"
#include "weapons/gunshot_weapon.h"
#include "foundation/damage/shot.h"

namespace game {

float Bullet::GetDamage() const {
  GameObject* weapon = _weapon.Get();
  if (!weapon) return 30;
  float percent = _timer != 0 ? std::nearbyint(_flyTimer * 100 / _timer) : 0;  // default rounding: half to even
  return damage * percent / 100 * std::abs(weapon->transform()->localScale().x);
}

void Bullet::Init(Vec2 direction, float speed, float distance, GameObject* weapon,
                  const std::vector<Ref<Collider2D>>* ignoreColliders, float damageGiven) {
  damage = damageGiven;
  gameObject()->SetActive(true);
  if (!rigid) rigid = Ref<Rigidbody2D>(GetComponent<Rigidbody2D>());
  if (!col) col = Ref<Collider2D>(GetComponent<Collider2D>());
  if (Collider2D* own = col.Get(); own && ignoreColliders)
    for (const Ref<Collider2D>& c : *ignoreColliders)
      if (Collider2D* other = c.Get()) Physics2D::IgnoreCollision(own, other);
  _weapon = Ref<GameObject>(weapon);
  direction_ = direction;
  speed_ = speed;
  distance_ = distance;
  float velocity = (direction * speed).Magnitude();
  if (Rigidbody2D* body = rigid.Get()) body->SetVelocity(direction * speed);
  _timer = _flyTimer = velocity > 0 ? distance / velocity : 0;
  auto* gun = weapon ? weapon->GetComponent<GunshotWeapon>() : nullptr;
  Force = gun ? gun->RecoilForce : 40;
  gotHit = false;
  StartRoutine(EndOfFlight());
}

void Bullet::Update() {
  if (Rigidbody2D* body = rigid.Get()) body->SetVelocity(direction_ * speed_);
}

void Bullet::OnCollisionEnter2D(const Collision2D& collision) {
  if (gotHit || collision.contactCount < 1) return;
  gotHit = true;
  Vec2 point = collision.GetContact(0).point;
  float dealt = GetDamage();
  Collider2D* struck = collision.collider.Get();
  Rigidbody2D* body = collision.rigidbody.Get();
  if (body) body->AddForceAtPosition(direction_ * 2 * dealt * Force, point);
  GameObject* receiver = body ? body->gameObject() : (struck ? struck->gameObject() : nullptr);
  if (receiver) receiver->SendMessage("Shot", Shot{-direction_, point, damage, Ref<Bullet>(this)});
  speed_ = 0;
  if (GameObject* weapon = _weapon.Get())
    if (auto* part = weapon->GetComponent<VehiclePart>(); part && col)
      for (const Ref<VehiclePart>& p : part->currentObject)
        if (auto* c = p ? p->GetComponent<Collider2D>() : nullptr) Physics2D::IgnoreCollision(col.Get(), c);
  gameObject()->SetActive(false);
}

Routine Bullet::EndOfFlight() {
  co_await WaitForSeconds(_timer);
  gameObject()->SetActive(false);
}

ENGINE_REGISTER_COMPONENT(Bullet);

}  // namespace game
