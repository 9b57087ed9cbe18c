// Bullet: the pooled projectile of a shot. Damageable entities and shot-triggered components recognise a
// bullet by this component on the other object of a contact. A flight starts with Init: the bullet flies
// at a fixed velocity set again every frame, draws a tracer taken from the tracer pool, loses damage the
// longer it flies, and on its first contact pushes the body struck, sends it "Shot" and switches off.
// The colliders a flight ignores are requested through the reference-counted ignore service and released
// when the flight ends (contact, timer, switch-off or a new Init).
#pragma once
#include <vector>

#include "foundation/damage/projectile.h"
#include "foundation/game_namespace.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/core/routine.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/line_renderer.h"

namespace game {

class ObjectPoolBehaviour;

class Bullet : public Projectile {
 public:
  // The base damage of a flight is the projectile's damage (5 until a gun sets it).
  Bullet() { damage = 5; }
  // The decaying share of the flight time and the whole flight time, seconds.
  float _flyTimer = 0;
  float _timer = 0;
  // How far the damage may decay: _flyTimer stays at or above _timer - _timer / divider.
  float divider = 2;
  // The object that fired it; its local x scale scales the damage.
  Ref<GameObject> _weapon;
  // Length of a new tracer line before the bullet first moves, and the tracer's width factor.
  float MaxRange = 1000;
  float TracerWidth = 0.02f;
  Ref<Rigidbody2D> rigid;
  Ref<Collider2D> col;
  // Factor of the push on a contact: the firing gun's RecoilForce, 40 for any other firing object.
  float Force = 10;
  // Raised with each tracer the bullet takes.
  Event<LineRenderer*> OnTracerCreation;
  // The pool that lent this bullet, when not the bullet ring: the bullet goes back to it when its
  // flight ends.
  Ref<ObjectPoolBehaviour> ownerPool;

  // damage × (flight left in whole percent, rounded half to even) / 100 × the weapon's absolute local x
  // scale (a mirrored weapon hurts as much); 30 without a weapon object.
  float GetDamage() const override;
  // Switches the bullet on and launches it from where it stands with velocity direction × speed
  // (direction is not normalised), ignoring every present collider of ignoreColliders (may be null) for
  // this flight. A flight still running is ended first. Zero speed, a zero direction or a distance that
  // is not positive ends the new flight at once.
  virtual void Init(Vec2 direction, float speed, float distance, GameObject* weapon,
                    const std::vector<Ref<Collider2D>>* ignoreColliders, float damage);
  void SetDamage(int value) { damage = static_cast<float>(value); }
  // Tints the current tracer (start and end colour).
  virtual void SetColor(Color color);
  // 1 / max(sqrt(0.2 d), 0.1): the tracer's fade with the distance flown.
  static float SpeedMultiplierByDistance(float d);

  Vec2 Direction() const { return direction_; }
  float Speed() const { return speed_; }
  float Distance() const { return distance_; }
  Vec2 Origin() const { return origin_; }
  float TotalDistance() const { return totalDistance_; }
  LineRenderer* Tracer() const { return tracer_.Get(); }
  // Colliders this flight ignores through the ignore service.
  size_t IgnoredCount() const { return ignored_.size(); }

  void Update() override;
  // The first contact with contact points: push at the first point, "Shot" to the body's object (or the
  // collider's own without a body), then off. The gun's own vehicle parts are ignored from then on.
  void OnCollisionEnter2D(const Collision2D& collision) override;
  void OnDisable() override;

  template <class V> void Visit(V& v) {
    v("damage", damage);
    v("rigid", rigid);
    v("col", col);
    v("MaxRange", MaxRange);
    v("TracerWidth", TracerWidth);
  }

 protected:
  void LookUpParts();
  // Requests the ignores of a flight against col.
  void IgnoreForFlight(const std::vector<Ref<Collider2D>>* colliders);
  // Moves the tracer along with the bullet and gives it back once it has faded.
  void FollowWithTracer();
  // Switches the bullet off (back to its pool when it has one).
  void SwitchOff();
  void CreateTracer(Vec2 at);
  void RemoveTracer();

  Vec2 direction_;
  float speed_ = 0;
  float distance_ = 0;
  Vec2 origin_;
  float totalDistance_ = 0;
  bool gotHit = false;

  // Releases the ignores and the tracer of the flight.
  void EndFlightState();

 private:
  Routine EndOfFlight(float seconds);
  Routine DamageDecay();
  std::vector<Ref<Collider2D>> ignored_;
  Ref<LineRenderer> tracer_;
};

}  // namespace game
