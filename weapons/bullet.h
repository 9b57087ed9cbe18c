// Bullet: the pooled projectile of a shot. Damageable entities and shot-triggered components recognise a
// bullet by this component on the other object of a contact. It flies at a fixed velocity, and on its
// first contact pushes the body struck, sends it "Shot" and switches itself off. The tracer and the
// damage decay are built with the bullets.
#pragma once
#include <vector>

#include "foundation/damage/projectile.h"
#include "foundation/game_namespace.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"

namespace game {

class Bullet : public Projectile {
 public:
  // Flight time left and the whole flight time, seconds.
  float _flyTimer = 0;
  float _timer = 0;
  // The weapon object that fired it; its local x scale scales the damage.
  Ref<GameObject> _weapon;

  // damage × (flight left in whole percent, rounded half to even) / 100 × the weapon's absolute local x
  // scale (a mirrored weapon hurts as much);
  // 30 without a weapon object.
  float GetDamage() const override;
  // Launches from where it stands with velocity direction × speed (direction is not normalised) and
  // switches itself off after flying distance; ignores every present collider of ignoreColliders
  // (may be null).
  virtual void Init(Vec2 direction, float speed, float distance, GameObject* weapon,
                    const std::vector<Ref<Collider2D>>* ignoreColliders, float damage);
  void SetDamage(int value) { damage = static_cast<float>(value); }

  Ref<Rigidbody2D> rigid;
  Ref<Collider2D> col;
  // Factor of the push on a contact: the firing gun's RecoilForce, 40 for any other firing object.
  float Force = 10;

  Vec2 Direction() const { return direction_; }
  float Speed() const { return speed_; }

  void Update() override;
  // The first contact with contact points: push at the first point, "Shot" to the body's object (or the
  // collider's own without a body), then off. The gun's own vehicle parts are ignored from then on.
  void OnCollisionEnter2D(const Collision2D& collision) override;

  template <class V>
  void Visit(V& v) {
    v("damage", damage);
    v("rigid", rigid);
    v("col", col);
  }

 private:
  Routine EndOfFlight();
  Vec2 direction_;
  float speed_ = 0;
  float distance_ = 0;
  bool gotHit = false;
};

}  // namespace game
