// The aiming step of a firearm on auto-aim: keeps the nearest living character in range as its target,
// turns to it and records the direction of the next shot.
#include <algorithm>
#include <limits>

#include "characters/hip_collider.h"
#include "characters/player.h"
#include "foundation/collision/ignore_collision_stack_controller.h"
#include "foundation/utils/utils.h"
#include "platform/core/transform.h"
#include "platform/physics/physics2d.h"
#include "vehicles/vehicle_part.h"
#include "weapons/gunshot_weapon.h"
#include "weapons/weapon_aim_target.h"

namespace game {

namespace {
constexpr float kMountedExtraRadius = 5;
constexpr float kMountedMass = 0.0001f;
}  // namespace

void GunshotWeapon::SyncVehicleIgnores() {
  // Ignores between the gun and its vehicle's parts change only when auto-aim or the part list does.
  std::vector<Ref<Collider2D>> wanted;
  if (isAutoAiming)
    if (VehiclePart* part = vehiclePart.Get())
      for (const Ref<VehiclePart>& p : part->currentObject)
        if (auto* c = p ? p->GetComponent<Collider2D>() : nullptr) wanted.emplace_back(c);
  if (wanted == aimIgnored_) return;
  Collider2D* own = GetComponent<Collider2D>();
  for (const Ref<Collider2D>& c : aimIgnored_) IgnoreCollisionStackController::RequestDontIgnoreCollision(own, c.Get());
  for (const Ref<Collider2D>& c : wanted) IgnoreCollisionStackController::RequestIgnoreCollision(own, c.Get());
  aimIgnored_ = own ? std::move(wanted) : std::vector<Ref<Collider2D>>{};
}

void GunshotWeapon::OnDestroy() {
  isAutoAiming = false;
  SyncVehicleIgnores();
}

bool GunshotWeapon::FollowTarget() {
  GameObject* aimed = target.Get();
  if (!aimed) {
    target = {};
    if (Mounted()) AutoFireActive = false;
    bulletDirectionPosition = helperTransform;
    return true;
  }
  bool mounted = Mounted();
  Rigidbody2D* body = Body();
  float dist = (Vec2(transform()->position()) - Vec2(aimed->transform()->position())).Magnitude();
  if (dist > autoAimRadius + (mounted ? kMountedExtraRadius : 0)) {
    target = {};
    return false;  // out of range: the step ends for this frame
  }
  if (body && mounted) {
    body->SetMass(kMountedMass);
  } else if (body) {
    body->SetBodyType(RigidbodyType2D::Static);
    body->SetVelocity({0, 0});
    body->SetMass(startMass);
  }
  HipCollider* segment = aimed->GetComponent<HipCollider>();
  if (!segment) return true;
  game::Player* character = segment->player.Get();
  if (character && character->isAlive) {
    Utils::LookAtTargetPosition(transform(), aimed->transform());
    if (mounted && !autoFireCoroutine) {
      AutoFireActive = true;
      autoFireCoroutine = StartRoutine(AutoFireRoutine());
    }
  } else if (autoFireCoroutine) {
    AutoFireActive = false;
    StopRoutine(autoFireCoroutine);
    autoFireCoroutine = {};
  }
  return true;
}

void GunshotWeapon::SearchTarget() {
  float radius = autoAimRadius + (Mounted() ? kMountedExtraRadius : 0);
  Vec2 at(transform()->position());
  // Every collider the circle touches; bullets, which are never targets, are left out of the search.
  Physics2D::OverlapCircle(at, radius, ContactFilter2D{searchLayers_, true}, touched_);
  const VehiclePart* own = vehiclePart.Get();
  float best = std::numeric_limits<float>::infinity();
  for (Collider2D* c : touched_) {
    if (!c || !c->GetComponent<WeaponAimTarget>()) continue;
    // A marked collider without a body segment is no character: it is never a target.
    HipCollider* segment = c->GetComponent<HipCollider>();
    game::Player* character = segment ? segment->player.Get() : nullptr;
    if (!character || !character->isAlive) continue;
    if (GameObject* seat = character->InVehicle.Get(); seat && own && !own->currentObject.empty())
      if (auto* seatPart = seat->GetComponent<VehiclePart>();
          seatPart && std::any_of(own->currentObject.begin(), own->currentObject.end(),
                                  [seatPart](const Ref<VehiclePart>& p) { return p.Get() == seatPart; }))
        continue;                                      // riders of the gun's own vehicle
    float d = (c->ClosestPoint(at) - at).Magnitude();  // to the point of the collider nearest the gun
    if (d < best) {
      best = d;
      target = Ref<GameObject>(c->gameObject());
    }
  }
}

void GunshotWeapon::LateUpdate() {
  SyncVehicleIgnores();
  if (!isAutoAiming) return;
  if (!FollowTarget()) return;
  SearchTarget();
  if (!isFireWeapon && bulletPosition && bulletDirectionPosition) {
    directionTest = bulletDirectionPosition->position() - bulletPosition->position();
    initialPosition = bulletPosition->position();
  }
}

}  // namespace game
