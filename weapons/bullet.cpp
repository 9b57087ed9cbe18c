/*
 * Flies a reusable bullet from Init to a hit or the end of its range. Init starts two routines,
 * one that ends the flight and one that lowers _flyTimer, from which GetDamage derives the fading
 * damage. Update holds the velocity and draws the tracer. A hit, the end of range and an empty
 * flight all go through SwitchOff, which releases the ignored collisions and the tracer.
 */
#include "weapons/bullet.h"

#include <algorithm>
#include <cmath>

#include "foundation/collision/ignore_collision_stack_controller.h"
#include "foundation/pools/bullet_tracer_pool.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/collision2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/serial/type_registry.h"
#include "vehicles/vehicle_part.h"
#include "weapons/gunshot_weapon.h"
#include "foundation/damage/shot.h"
#include "weapons/pistol.h"

namespace game {

namespace {
constexpr float kDecayStep = 0.1f;
constexpr float kPistolDivider = 2;
constexpr float kOtherDivider = 1.1f;
constexpr float kForceWithoutGun = 40;
}  // namespace

// Damage left at this point of the flight, scaled by the weapon's size. With damage 50, _timer 1
// and _flyTimer 0.75 the share is 75 percent, giving 37.5 at scale 1. A flight of zero length
// gives 0, and a bullet without a weapon a flat 30.
float Bullet::GetDamage() const {
  GameObject* weapon = _weapon.Get();
  if (!weapon) return 30;
  double share = _timer != 0 ? static_cast<double>(_flyTimer) * 100 / _timer : 0;
  float percent = static_cast<float>(std::nearbyint(share));  // default rounding: half to even
  return damage * percent / 100 * std::abs(weapon->transform()->localScale().x);
}

// Gives 1 at distance 5 and 0.5 at 20. The lower bound of 0.1 avoids division by zero at the start
// and limits the result to 10.
float Bullet::SpeedMultiplierByDistance(float d) { return 1 / std::max(std::sqrt(0.2f * d), 0.1f); }

void Bullet::LookUpParts() {
  if (!rigid) rigid = Ref<Rigidbody2D>(GetComponent<Rigidbody2D>());
  if (!col) col = Ref<Collider2D>(GetComponent<Collider2D>());
}

// Records each ignored collider so that EndFlightState can release exactly those. Needs col, so
// LookUpParts must run first.
void Bullet::IgnoreForFlight(const std::vector<Ref<Collider2D>>* colliders) {
  Collider2D* own = col.Get();
  if (!own || !colliders) return;
  for (const Ref<Collider2D>& c : *colliders)
    if (Collider2D* other = c.Get(); other && other != own) {
      IgnoreCollisionStackController::RequestIgnoreCollision(own, other);
      ignored_.emplace_back(other);
    }
}

// May run more than once per flight, for example from SwitchOff and then OnDisable: the list and
// the tracer are cleared, so nothing is released twice.
void Bullet::EndFlightState() {
  if (Collider2D* own = col.Get())
    for (const Ref<Collider2D>& c : ignored_) IgnoreCollisionStackController::RequestDontIgnoreCollision(own, c.Get());
  ignored_.clear();
  RemoveTracer();
}

void Bullet::OnDisable() { EndFlightState(); }

void Bullet::SwitchOff() {
  EndFlightState();
  if (ObjectPoolBehaviour* pool = ownerPool.Get()) pool->Return(gameObject());
  else gameObject()->SetActive(false);
}

void Bullet::Init(Vec2 direction, float speed, float distance, GameObject* weapon,
                  const std::vector<Ref<Collider2D>>* ignoreColliders, float damageGiven) {
  StopAllRoutines();  // a flight still running ends here, with its ignores and its tracer
  EndFlightState();
  LookUpParts();
  origin_ = Vec2(transform()->position());
  totalDistance_ = 0;
  damage = damageGiven;
  gameObject()->SetActive(true);
  IgnoreForFlight(ignoreColliders);
  _weapon = Ref<GameObject>(weapon);
  direction_ = direction;
  speed_ = speed;
  distance_ = distance;
  Vec2 velocity = direction * speed;
  if (Rigidbody2D* body = rigid.Get()) body->SetVelocity(velocity);
  float pace = velocity.Magnitude();
  auto* gun = weapon ? weapon->GetComponent<GunshotWeapon>() : nullptr;
  Force = gun ? gun->RecoilForce : kForceWithoutGun;
  divider = weapon && weapon->GetComponent<Pistol>() ? kPistolDivider : kOtherDivider;
  gotHit = false;
  if (!(pace > 0) || !(distance > 0) || !std::isfinite(distance / pace)) {
    _timer = _flyTimer = 0;
    SwitchOff();  // nothing to fly: no endless timer, no division by zero
    return;
  }
  // Seconds needed to cover the distance: 100 units at speed 50 take 2.
  _timer = _flyTimer = distance / pace;
  CreateTracer(origin_);
  SetColor(Color::white());
  StartRoutine(EndOfFlight(_timer));
  StartRoutine(DamageDecay());
}

void Bullet::CreateTracer(Vec2 at) {
  BulletTracerPool* pool = BulletTracerPool::Instance();
  GameObject* obj = pool ? pool->Request(at) : nullptr;
  LineRenderer* line = obj ? obj->GetComponent<LineRenderer>() : nullptr;
  if (!line) {
    // An object without a line cannot serve as a tracer and goes straight back to its pool.
    if (obj) pool->Return(obj);
    return;
  }
  tracer_ = Ref<LineRenderer>(line);
  obj->transform()->SetPosition({at.x, at.y, 0});
  line->widthMultiplier = TracerWidth;
  line->SetPositionCount(2);
  line->SetPosition(1, {MaxRange, 0, 0});
  OnTracerCreation.Invoke(line);
}

void Bullet::RemoveTracer() {
  LineRenderer* line = tracer_.Get();
  // Cleared before the return, so a second call finds no tracer.
  tracer_ = {};
  if (!line) return;
  if (BulletTracerPool* pool = BulletTracerPool::Instance()) pool->Return(line->gameObject());
  else line->gameObject()->SetActive(false);
}

void Bullet::SetColor(Color color) {
  if (LineRenderer* line = tracer_.Get()) line->SetColors(color, color);
}

void Bullet::FollowWithTracer() {
  Vec2 at(transform()->position());
  totalDistance_ = (at - origin_).Magnitude();
  LineRenderer* line = tracer_.Get();
  if (!line) return;
  line->SetPosition(1, {totalDistance_, 0, 0});
  Transform* t = line->transform();
  t->SetPosition({at.x, at.y, 0});
  if (direction_.x != 0 || direction_.y != 0)
    t->SetRotation(std::atan2(direction_.y, direction_.x) * 180 / 3.14159265f);
  // At speed 0.1 or more the first factor is 1, and the tracer goes only beyond 50000 units. At
  // 0.005 or less it is 0.05, and the limit falls to 125 units.
  float fade = std::clamp(speed_ / 0.1f, 0.05f, 1.f) * SpeedMultiplierByDistance(totalDistance_);
  if (fade < 0.01f) RemoveTracer();
}

void Bullet::Update() {
  // Set again every frame so that gravity or drag does not bend or slow the flight.
  if (Rigidbody2D* body = rigid.Get()) body->SetVelocity(direction_ * speed_);
  if (gotHit) return;
  FollowWithTracer();
}

void Bullet::OnCollisionEnter2D(const Collision2D& collision) {
  if (gotHit || collision.contactCount < 1) return;
  // Further contacts of the same flight are ignored from here on.
  gotHit = true;
  Vec2 point = collision.GetContact(0).point;
  Collider2D* struck = collision.collider.Get();
  Rigidbody2D* body = collision.rigidbody.Get();
  // The push uses the faded damage from GetDamage, while the message below carries the full damage
  // along with the bullet.
  if (body) body->AddForceAtPosition(direction_ * 2 * GetDamage() * Force, point);
  // The body's object is preferred, so a collider on a child reports to the object that owns the
  // body.
  GameObject* receiver = body ? body->gameObject() : (struck ? struck->gameObject() : nullptr);
  if (receiver)
    receiver->SendMessage(kShotMessage, Shot{.normal = -direction_,
                                             .point = point,
                                             .damage = damage,
                                             .cartridge = Ref<Bullet>(this),
                                             .triggersExplosiveOverride = true});
  // Keeps Update from driving the bullet on, as it rewrites the velocity from speed_.
  speed_ = 0;
  if (GameObject* weapon = _weapon.Get())
    if (auto* part = weapon->GetComponent<VehiclePart>(); part && col)
      for (const Ref<VehiclePart>& p : part->currentObject)
        if (auto* c = p ? p->GetComponent<Collider2D>() : nullptr) Physics2D::IgnoreCollision(col.Get(), c);
  SwitchOff();
}

Routine Bullet::EndOfFlight(float seconds) {
  co_await WaitForSeconds(seconds);
  SwitchOff();
}

// Lowers _flyTimer in steps. For _timer 1, a hit at 0.45 s comes after the steps at 0.3 and 0.4,
// so 80 percent of the damage is left. The loop has no end of its own; Init stops it before a new
// flight.
Routine Bullet::DamageDecay() {
  // Steps are due every 0.1 s from 0.3 s after the start, counted from the start so that frame rounding
  // of the waits never adds up.
  float due = Time::time + 0.3f;
  // The least _flyTimer can reach. For _timer 1 a pistol's divider of 2 keeps 0.5, half the
  // damage, while 1.1 keeps about 0.09.
  float floor = _timer - _timer / divider;
  while (true) {
    co_await WaitForSeconds(due - Time::time);
    _flyTimer = std::clamp(_flyTimer - kDecayStep, floor, _timer);
    due += kDecayStep;
  }
}

ENGINE_REGISTER_COMPONENT(Bullet);

}  // namespace game
