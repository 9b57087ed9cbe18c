// Auto-attack of Player: the nearest enemy within AutoAttackRange becomes the target and is kept while
// it lives and stays in range; the held item is used on it (a gun fires at its auto-attack rate, a
// flame thrower burns while the enemy is near, a grenade is thrown, a knife swings), and the character
// turns to face it. Riders of one built-vehicle group are friends, never targets.
#include <algorithm>
#include <cmath>
#include <limits>

#include "characters/balance_hip.h"
#include "characters/grabbing.h"
#include "characters/monster_weapon.h"
#include "characters/player.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/physics/physics2d.h"
#include "vehicles/vehicle_part.h"
#include "weapons/explosive.h"
#include "weapons/flame_thrower_gun.h"
#include "weapons/gunshot_weapon.h"
#include "weapons/knife.h"
#include "weapons/weapon_aim_target.h"

namespace game {

namespace {
// AutoAttack toggles a loop, AutoAttackRoutine, which on each pass asks FindTarget for
// autoAttackTarget and then waits, switches on a monster's own weapon or uses the held item.
// Swings and grenade throws run beside that loop as routines of their own and move rightHandHigh
// through restingAngleTemp. An automatic knife swing sets isAutoAttackMelee, and the loop starts
// no new swing until that flag is cleared. Code that stops the loop from outside must also empty
// autoAttackCoroutine, because a set handle keeps AutoAttack from starting a new one.
constexpr float kSmallSwingWait = 0.003f;
constexpr float kLargeSwingWait = 0.0001f;

VehiclePart* PartOf(const GameObject* vehicle) { return vehicle ? vehicle->GetComponent<VehiclePart>() : nullptr; }

// Membership is read from the member's own currentObject list, so the order of the arguments
// matters. A null on either side means no shared group.
bool InGroup(const VehiclePart* member, const VehiclePart* of) {
  if (!member || !of) return false;
  const auto& group = member->currentObject;
  return std::find(group.begin(), group.end(), Ref<VehiclePart>(const_cast<VehiclePart*>(of))) != group.end();
}
}  // namespace

// Team::None never matches, so two characters without a team count as enemies.
bool Player::IsMyTeam(const Player* target) const { return target && team != Team::None && target->team == team; }

bool Player::IsEnemy(const Player* candidate) const { return candidate && candidate->isAlive && !IsMyTeam(candidate); }

// Measured in the plane between the two root transforms, leaving out z. The argument must not be
// null.
float Player::DistanceTo(const Player* other) const {
  Vec3 d = other->transform()->position() - transform()->position();
  return std::hypot(d.x, d.y);
}

// A circle cast of length zero acts as an overlap test. A character appears once for each of its
// colliders hit, so duplicates are normal, and friends and the dead are included; callers filter
// with IsEnemy.
std::vector<Player::TargetHit> Player::SearchSurroundings(float radius) const {
  std::vector<TargetHit> hits;
  Vec3 at = transform()->position();
  for (const RaycastHit2D& hit : Physics2D::CircleCastAll({at.x, at.y}, radius, {1, 0}, 0)) {
    Collider2D* c = hit.collider.Get();
    // Without this the character's own body parts would be found as candidates.
    if (!c || c->transform() == transform() || c->transform()->IsChildOf(transform())) continue;
    auto* aim = c->GetComponent<WeaponAimTarget>();
    if (!aim || !aim->Player) continue;
    hits.push_back({aim->Player.Get(), hit.point});
  }
  return hits;
}

void Player::Face(const Player* target) {
  if (!target) return;
  float tx = target->transform()->position().x, x = transform()->position().x;
  float sx = transform()->localScale().x;
  // Flips only when scale and isFlipped agree on the current side. With x = 5, scale 1 and
  // isFlipped false, a target at x = 2 causes a flip; a target at exactly the same x causes none.
  if ((tx < x && sx > 0 && !isFlipped) || (tx > x && sx < 0 && isFlipped)) Flip();
}

// Besides answering, this updates friendList, the target's isTargetInVehicle flag and the owner of
// the held weapon. It returns true only when the target's vehicle part lists this character's part
// in its group.
bool Player::IsInMyCar(Player* target) {
  VehiclePart* mine = PartOf(InVehicle.Get());
  if (VehiclePart* theirs = PartOf(target->InVehicle.Get())) {
    target->isTargetInVehicle = true;
    if (!mine) return false;
    if (InGroup(theirs, mine)) {
      if (actualWeapon && std::find(friendList.begin(), friendList.end(), Ref<Player>(target)) == friendList.end()) {
        friendList.emplace_back(target);
        if (auto* weapon = Held<Weapon>()) weapon->Player = this;
      }
      return true;
    }
  } else if (!target->InVehicle) {
    // A character on foot is no longer a fellow rider, so it leaves the friend list.
    std::erase(friendList, Ref<Player>(target));
  }
  // The flag is set for a target on foot too, so here it means already handled: the weapon's owner
  // is not assigned again for that target while the flag stays set.
  if (!target->InVehicle && actualWeapon && !target->isTargetInVehicle) {
    if (auto* weapon = Held<Weapon>()) weapon->Player = this;
    target->isTargetInVehicle = true;
  }
  return false;
}

void Player::FindTarget() {
  if (Player* target = autoAttackTarget.Get()) {
    if (DistanceTo(target) > AutoAttackRange || !target->isAlive) {
      // Losing a target ends this call without a new search. AutoAttackRoutine then sees no target
      // and waits about a second before the next call looks for another.
      autoAttackTarget.Reset();
      if (!walkCoroutine) walkCoroutine = StartRoutine(StartWalking());
    }
    return;  // a set target is never swapped for a nearer one
  }
  float best = std::numeric_limits<float>::infinity();
  Vec3 at = transform()->position();
  for (const TargetHit& hit : SearchSurroundings(AutoAttackRange)) {
    if (!IsEnemy(hit.player)) continue;
    // Called before the distance is compared, because its updates are needed for each enemy found
    // and not just for the nearest.
    bool rider = IsInMyCar(hit.player);
    float d = std::hypot(hit.point.x - at.x, hit.point.y - at.y);
    // Starting from infinity, hits at 4, 2 and 3 select the first, then the second, and leave the
    // third. On a tie the earlier hit stays. The distance runs to the hit point, not to the root
    // as in DistanceTo.
    if (d < best && !rider) {
      autoAttackTarget = hit.player;
      best = d;
    }
  }
}

void Player::AutoAttack() {
  // Flipped before anything else, because OnDropWeapon keeps a monster's arm aiming on for as long
  // as isAutoAttack is true.
  isAutoAttack = !isAutoAttack;
  if (!isAutoAttack) {
    autoAttackTarget.Reset();
    if (autoAttackCoroutine) {
      Walk();
      StopRoutine(autoAttackCoroutine);
      // A stopped routine never reaches the reset at its own end, so the handle is emptied here;
      // otherwise the next switch-on would return early.
      autoAttackCoroutine = {};
    }
    Stand();
    ResetIkPosition();
    DeactivatePistolIk();
    if (monsterIdleSound && monsterIdleSound->isPlaying()) monsterIdleSound->Stop();
    return;
  }
  if (autoAttackCoroutine) return;
  ResetIkPosition();
  // Must come before ActivatePistolIk and before the handle is set: with no loop running it turns
  // the pivot to 0, and ActivatePistolIk then turns it to -90 for a one-handed item.
  OnPickWeapon();
  ActivatePistolIk();
  autoAttackCoroutine = StartRoutine(AutoAttackRoutine());
}

Routine Player::AutoAttackRoutine() {
  Walk();
  while (isAutoAttack) {
    FindTarget();
    Player* target = autoAttackTarget.Get();
    if (!target) {
      if (monsterIdleSound && !monsterIdleSound->isPlaying()) monsterIdleSound->Play();
      if (auto* flames = Held<FlameThrowerGun>()) {
        if (flames->isFiring) flames->Fire();  // the toggle is what puts the flames out
        flames->StopThrowFire();
      }
      if (isMonster && monsterWeapon)
        if (auto* weapon = monsterWeapon->GetComponent<MonsterWeapon>()) weapon->Deactivate();
      // With nobody in range the search runs about once a second instead of every frame.
      co_await WaitForSeconds(1);
      co_await NextFrame();
      continue;
    }
    if (monsterIdleSound && monsterIdleSound->isPlaying()) monsterIdleSound->Stop();
    // FindTarget checks the team only when choosing, so this catches a kept target whose team has
    // changed since.
    if (IsMyTeam(target)) {
      autoAttackTarget.Reset();
      co_await NextFrame();
      continue;
    }
    // A monster never reaches the held-item code below; it keeps its own weapon on and turns about
    // once a second.
    if (isMonster) {
      if (monsterWeapon)
        if (auto* weapon = monsterWeapon->GetComponent<MonsterWeapon>()) weapon->Activate();
      Face(target);
      co_await WaitForSeconds(1);
      continue;
    }
    if (actualWeapon && target->isAlive) {
      if (Held<Explosive>()) {
        DropGranade();
      } else if (auto* flames = Held<FlameThrowerGun>()) {
        // On while the enemy is near, off otherwise: one switch per change, not a toggle per pass.
        if ((DistanceTo(target) < kFlameAttackReach) != flames->isFiring) flames->Fire();
      } else if (auto* gun = Held<GunshotWeapon>()) {
        // The gun receives its own copy of the list, so a later refill of the cached colliders
        // does not change what it holds.
        gun->ignoreCollision = std::make_shared<std::vector<Ref<Collider2D>>>(GetColliderdsToIgnore());
        gun->CustomFire(gun->AutoAttackFireRate);
      }
    }
    if (auto* knife = Held<Knife>(); knife && target->isAlive) {
      bool inReach = DistanceTo(target) <= knife->bladeLength + kMeleeReachMargin;
      if (isAutoAttackMelee) {
        // This clears only the flag and does not stop the swing routine. If the enemy is still out
        // of reach on the next pass, the character starts walking.
        if (!inReach) isAutoAttackMelee = false;
      } else if (!inReach) {
        isReadyToMeleeAttack = false;
        StartWalk();
      } else {
        StartRoutine(StartMeleeAutoAttack());
        isReadyToMeleeAttack = true;
      }
    }
    Face(target);
    co_await NextFrame();
  }
  autoAttackCoroutine = {};
}

// Takes the first enemy the search returns, not the nearest, and makes it the target.
void Player::DropGranade() {
  for (const TargetHit& hit : SearchSurroundings(kGrenadeSearchRadius)) {
    if (!IsEnemy(hit.player)) continue;
    autoAttackTarget = hit.player;
    Face(hit.player);
    Vec3 at = transform()->position();
    Log::Debug("Grenade thrown at distance ", std::hypot(hit.point.x - at.x, hit.point.y - at.y));
    // The fuse starts before the arm moves, so the time of the swing counts against it.
    if (auto* explosive = Held<Explosive>()) explosive->ExplodeWithDelay(kGrenadeFuseSeconds);
    // Cleared now so that the attack loop sees no item to use again. Grabbing still holds the
    // grenade until DropWithDistance releases it during the swing.
    actualWeapon = nullptr;
    StartRoutine(StartDropGranadeAttack(DistanceTo(hit.player)));
    return;
  }
  // With no enemy near, the hook runs while actualWeapon is still set, since Drop clears it.
  if (actualWeapon && Weapon::hooks.activate) Weapon::hooks.activate(actualWeapon.Get());
  Drop();
}

// ---- arm swings ----

namespace {
// Steps the right upper arm's pose offset by step while keepGoing holds, with the swing's pause.
template <class Cond> Routine Swing(Ref<BalanceHip> arm, float step, Cond keepGoing) {
  float wait = std::abs(step) <= 5 ? kSmallSwingWait : kLargeSwingWait;
  // The arm is checked again after each wait, so losing it ends the swing. The condition is tested
  // before each step: from 0 in steps of 5 with a limit of 85, it takes 17 steps and stops at
  // exactly 85.
  while (arm && keepGoing(arm->restingAngleTemp)) {
    arm->restingAngleTemp += step;
    co_await WaitForSeconds(wait);
  }
}
}  // namespace

void Player::MeleeAttack() { StartRoutine(StartMeleeAttack()); }
void Player::MeleeAutoAttack() { StartRoutine(StartMeleeAutoAttack()); }

// Starting from 0, the arm rises to 85 in 17 steps, sweeps down to -215 in 30 and returns to 0 in
// 43.
Routine Player::StartMeleeAttack() {
  co_await Swing(rightHandHigh, 5, [](float a) { return a < 85; });
  co_await Swing(rightHandHigh, -10, [](float a) { return a > -215; });
  co_await Swing(rightHandHigh, 5, [](float a) { return a < 0; });
}

Routine Player::StartMeleeAutoAttack() {
  isAutoAttackMelee = true;
  // The sign mirrors both steps and limits, so a flipped character goes from 0 to -85, then 215,
  // then 0. It is read once, and turning during the swing does not change its direction.
  float s = isFlipped ? -1.f : 1.f;
  co_await Swing(rightHandHigh, 5 * s, [s](float a) { return a * s < 85; });
  co_await Swing(rightHandHigh, -10 * s, [s](float a) { return a * s > -215; });
  co_await Swing(rightHandHigh, 5 * s, [s](float a) { return a * s < 0; });
  // The pause comes before the flag is cleared, which makes attackRate the gap between automatic
  // swings.
  if (auto* knife = Held<Knife>()) co_await WaitForSeconds(knife->attackRate);
  isAutoAttackMelee = false;
  if (leftHandHigh) leftHandHigh->restingAngleTemp = 0;
}

Routine Player::StartDropGranadeAttack(float distance) {
  co_await Swing(rightHandHigh, 5, [](float a) { return a < 85; });
  Ref<BalanceHip> arm = rightHandHigh;
  // The down stroke is written out here because the release has to happen inside it. From 85 the
  // first step gives 75, already above -180, so the item leaves the hand at the start of the
  // stroke.
  while (arm && arm->restingAngleTemp > -215) {
    arm->restingAngleTemp -= 10;
    if (arm->restingAngleTemp > -180) DropWithDistance(distance);  // only the first finds the item in hand
    co_await WaitForSeconds(kLargeSwingWait);
  }
  co_await Swing(rightHandHigh, 5, [](float a) { return a < 0; });
}

}  // namespace game
