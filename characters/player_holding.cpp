// Hand-held items of Player: taking, dropping and throwing through the character's Grabbing, the
// one-shot uses of the held item, the colliders its shots pass through, and the switches of the arm
// aiming when an item comes or goes.
#include <cmath>

#include "characters/auto_aim_ik_hand_controller.h"
#include "characters/balance_hip.h"
#include "characters/grabbing.h"
#include "characters/monster_weapon.h"
#include "characters/player.h"
#include "foundation/settings/settings_keys.h"
#include "platform/core/layers.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/physics2d.h"
#include "platform/storage/save_store.h"
#include "vehicles/vehicle.h"
#include "weapons/explosive.h"
#include "weapons/gunshot_weapon.h"
#include "weapons/knife.h"
#include "weapons/pikable_item.h"

namespace game {

namespace {
// Grabbing does the physical holding, while actualWeapon is what the rest of Player reads to know
// what is in hand. OnGripped copies the grip into it and OnPickWeapon then sets up the arms;
// dropping clears it first and then tells Grabbing to let go. One-handed aiming is a further step
// on top, switched by ActivatePistolIk and DeactivatePistolIk, and two-handed items and knives are
// left out of it.
constexpr float kMonsterBurstSeconds = 3;

// Looks only at direct children with exactly this name and returns null if there is none.
Transform* Pivot(GameObject* item) {
  if (!item) return nullptr;
  for (Transform* c : item->transform()->children())
    if (c->gameObject()->name == "Pivot") return c;
  return nullptr;
}

void AddActiveColliders(GameObject* under, std::vector<Ref<Collider2D>>& out) {
  if (!under) return;
  // Inactive colliders are left out by this call.
  for (Collider2D* c : under->GetComponentsInChildren<Collider2D>()) out.emplace_back(c);
}
}  // namespace

Grabbing* Player::Hands() const { return GetComponent<Grabbing>(); }

void Player::Take() {
  if (!isAlive || actualWeapon) return;
  Grabbing* hands = Hands();
  if (!hands || !hand) return;
  Vec3 at = hand->transform()->position();
  for (Collider2D* c : Physics2D::OverlapCircleAll({at.x, at.y}, kTakeRadius, LayerMask::GetMask({"Weapon"}))) {
    // The hand holds one item, so the search ends with the first successful grab.
    if (actualWeapon) break;
    Rigidbody2D* body = c->attachedRigidbody();
    if (!body) continue;
    auto* pikable = body->GetComponent<PikableItem>();
    if (!pikable || pikable->InArm) continue;  // only what a hand can hold and nobody holds
    hands->GrabItem(body);
    // A still empty actualWeapon means the grab did not take, and the next collider is tried.
    if (!actualWeapon) continue;
    if (auto* knife = body->GetComponent<Knife>()) knife->OnTaken(this);
    if (body->GetComponent<Explosive>()) body->transform()->Rotate(90);
  }
}

void Player::OnGripped(Grabbing* grabbing) {
  Rigidbody2D* body = grabbing ? grabbing->currentlyHolding.Get() : nullptr;
  actualWeapon = body ? body->gameObject() : nullptr;
  actualWeaponRigidbody = body;
  OnPickWeapon();
}

void Player::OnPickWeapon() {
  if (isMonster) return;
  // A knife gets no hand targets: both are switched off and the steps below are skipped.
  if (Held<Knife>()) {
    OnDropWeapon();
    ResetIkPosition();
    return;
  }
  // While auto-attack runs, the pivot keeps the angle ActivatePistolIk gave it.
  if (actualWeapon && !autoAttackCoroutine) SetPivotRotation(0);
  if (Held<PikableItemTwoHanded>()) {
    if (leftHandIk) leftHandIk->SetActive(true);
    if (rightHandIk) rightHandIk->SetActive(true);
  }
  // Frees the joints of both arms, upper and lower.
  SetArmLimits(false, true);
  if (InVehicle)
    if (auto* vehicle = InVehicle->GetComponent<Vehicle>()) vehicle->OnPlayerPickedWeapon(this);
  if (DisableTeamCollisions) DisableTeamCollisions(team);
}

void Player::OnDrop() {
  ClearAnim();
  OnDropWeapon();
  ResetHandBalance();
}

void Player::OnDropWeapon() {
  // A monster keeps its hand targets while auto-attacking, so isAutoAttack must be cleared before
  // this is expected to switch them off.
  if (isMonster && isAutoAttack) return;
  SetIkActive(false);
}

void Player::SetIkActive(bool active) const {
  if (leftHandIk) leftHandIk->SetActive(active);
  if (rightHandIk) rightHandIk->SetActive(active);
}

void Player::ResetHandBalance() {
  for (BalanceHip* hip : {rightHandHigh.Get(), rightHandLow.Get(), leftHandLow.Get(), leftHandHigh.Get()})
    if (hip) hip->SetEnabled(true);
}

// With leftArm false the left side is untouched, as one-handed aiming needs.
void Player::SetArmLimits(bool on, bool leftArm) const {
  SetLimitsOn(rightHandHigh.Get(), on);
  SetLimitsOn(rightHandLow.Get(), on);
  if (!leftArm) return;
  SetLimitsOn(leftHandHigh.Get(), on);
  SetLimitsOn(leftHandLow.Get(), on);
}

void Player::SetPivotRotation(float degrees) const {
  if (Transform* pivot = Pivot(actualWeapon.Get())) pivot->SetLocalRotation(degrees);
}

void Player::Drop() {
  // Cleared first, so anything called during the release already finds the hand empty.
  actualWeapon = nullptr;
  if (Grabbing* hands = Hands()) hands->Drop();
}

void Player::DropWeapon() {
  if (actualWeapon) Drop();
}

void Player::DropWithDistance(float distance) {
  // Works even when actualWeapon is already empty, as after DropGranade, because Grabbing is asked
  // directly.
  actualWeapon = nullptr;
  if (Grabbing* hands = Hands()) hands->DropWithDistance(distance);
}

void Player::AttachMeleeWeapon(GameObject* weapon) {
  if (!isAlive || !weapon || !hand) return;
  weapon->transform()->SetParent(hand->transform(), false);
  weapon->transform()->SetLocalPosition({0, 0, 0});
}

void Player::Fire() {
  if (!isAlive) return;
  if (auto* weapon = Held<Weapon>()) weapon->Fire();
}

void Player::ActivateWeapon() {
  // Calls made while the routine runs, including a monster's three-second burst, are ignored.
  if (!activateWeaponCoroutine) activateWeaponCoroutine = StartRoutine(ActivateWeaponRoutine());
}

Routine Player::ActivateWeaponRoutine() {
  if (isMonster && monsterWeapon) {
    auto* weapon = monsterWeapon->GetComponent<MonsterWeapon>();
    if (weapon && (!weapon->IsActive() || !monsterWeapon->activeInHierarchy())) {
      std::vector<Ref<Collider2D>> own;
      // A rider's whole vehicle is spared, otherwise just the character's own body.
      AddActiveColliders(InVehicle ? InVehicle.Get() : gameObject(), own);
      if (TeamColliders)
        for (const Ref<Collider2D>& c : TeamColliders(team)) own.push_back(c);
      weapon->IgnoreCollision(own);
      weapon->Activate();
      co_await WaitForSeconds(kMonsterBurstSeconds);
      // The handle has to be emptied before the restart, or ActivateWeapon would ignore it. The
      // new run finds the weapon active and switches it off, which ends the burst.
      activateWeaponCoroutine = {};
      ActivateWeapon();
      co_return;
    }
    // After switching off, the routine goes on to use an item in hand, if there is one.
    if (weapon) weapon->Deactivate();
  }
  if (actualWeapon) {
    if (Held<Explosive>()) {
      DropGranade();
    } else if (Held<Knife>()) {
      StartRoutine(StartMeleeAttack());
    } else if (auto* gun = Held<GunshotWeapon>()) {
      gun->ignoreCollision = std::make_shared<std::vector<Ref<Collider2D>>>(GetColliderdsToIgnore());
      gun->Fire();
    }
  }
  activateWeaponCoroutine = {};
}

std::vector<Ref<Collider2D>> Player::GetColliderdsToIgnore() {
  // Within the refresh interval the previous list is returned, so a change of vehicle or team can
  // show up late. Despite its name, lastFrameGetColliders holds a time in seconds.
  if (Time::time - lastFrameGetColliders < kCollidersRefreshSeconds) return colliders;
  lastFrameGetColliders = Time::time;
  colliders.clear();
  // With this setting at 1, the character's own or its vehicle's colliders join the list, so its
  // shots ignore them.
  if (SaveStore::Load(SettingsKeys::CanHoortMe) == 1.f)
    AddActiveColliders(InVehicle ? InVehicle.Get() : gameObject(), colliders);
  if (TeamColliders)
    for (const Ref<Collider2D>& c : TeamColliders(team)) colliders.push_back(c);
  return colliders;
}

void Player::Aim() {
  isAiming = !isAiming;
  if (!actualWeapon) return;
  bool right = transform()->localScale().x > 0;
  // Mirrors the pose by facing: for the right upper arm, 60 facing right becomes -60 facing left.
  float side = right ? 1 : -1;
  if (Held<PikableItemTwoHanded>()) {
    SetRest(rightHandHigh.Get(), 60 * side);
    SetRest(rightHandLow.Get(), -55 * side);
    SetRest(leftHandHigh.Get(), -20 * side);
    SetRest(leftHandLow.Get(), -65 * side);
  } else if (Held<PikableItem>()) {
    SetRest(rightHandLow.Get(), -90 * side);
  }
}

// ---- one-handed arm aiming ----

void Player::ActivatePistolIk() {
  if (!actualWeapon) {
    OnDropWeapon();
    return;
  }
  // These keep the arm setup OnPickWeapon gave them.
  if (Held<PikableItemTwoHanded>() || Held<Knife>()) return;
  if (!rightHandIk) return;
  rightHandIk->SetActive(true);
  // Only the right arm is freed, since the left takes no part in one-handed aiming.
  SetArmLimits(false, false);
  SetPivotRotation(-90);
  if (auto* controller = rightHandIk->GetComponent<AutoAimIKHandControllerRightHand>()) controller->SetEnabled(true);
}

void Player::DeactivatePistolIk() {
  if (Held<PikableItemTwoHanded>() || Held<Knife>()) return;
  if (!actualWeapon) {
    OnDropWeapon();
    return;
  }
  // The hand target goes off and the pivot returns from -90 to 0, undoing what ActivatePistolIk
  // set.
  if (rightHandIk) rightHandIk->SetActive(false);
  SetPivotRotation(0);
  if (rightHandIk)
    if (auto* controller = rightHandIk->GetComponent<AutoAimIKHandControllerRightHand>()) controller->SetEnabled(false);
}

void Player::ResetIkPosition() {
  if (leftHandIk)
    if (auto* c = leftHandIk->GetComponent<AutoAimIKHandController>()) c->ResetPosition();
  if (rightHandIk)
    if (auto* c = rightHandIk->GetComponent<AutoAimIKHandControllerRightHand>()) c->ResetPosition();
}

}  // namespace game
