/*
 * Takes, holds and releases one physics item in a character's hand. GrabItem parents the item to
 * the hand, joins it by hinges or by the item's own fixed joint, and turns off collisions with the
 * colliders gathered in Start. Drop and Throw let go at once but restore the collisions later in a
 * routine, so both copy the item's collider list while currentlyHolding is still set.
 */
#include "characters/grabbing.h"

#include <cmath>

#include "characters/player.h"
#include "foundation/collision/ignore_collision_stack_controller.h"
#include "foundation/holding/grip_messages.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/physics/slider_joint2d.h"
#include "platform/serial/type_registry.h"
#include "weapons/knife.h"
#include "weapons/pikable_item.h"

namespace game {

ENGINE_REGISTER_COMPONENT(Grabbing);

namespace {

void SetHinge(HingeJoint2D* joint, Rigidbody2D* item, Vec3 connectedAnchor, Vec3 anchor) {
  if (!joint) return;
  // Automatic configuration goes off first so that it cannot replace the anchor set below, and the
  // joint is enabled last so that it never pulls toward old anchors.
  joint->SetAutoConfigureConnectedAnchor(false);
  joint->SetConnectedBody(item);
  joint->SetConnectedAnchor({connectedAnchor.x, connectedAnchor.y});
  joint->SetAnchor({anchor.x, anchor.y});
  joint->SetEnabled(true);
}

void Disable(Joint2D* joint) {
  if (joint) joint->SetEnabled(false);
}

}  // namespace

void Grabbing::Start() {
  CollidersToIgnore.clear();
  for (Collider2D* c : GetComponentsInChildren<Collider2D>()) CollidersToIgnore.emplace_back(c);
}

// Empty when nothing is held, so callers must ask before they clear currentlyHolding.
std::vector<Ref<Collider2D>> Grabbing::HeldColliders() const {
  std::vector<Ref<Collider2D>> out;
  if (Rigidbody2D* held = currentlyHolding.Get())
    for (Collider2D* c : held->GetComponentsInChildren<Collider2D>()) out.emplace_back(c);
  return out;
}

// Covers each pair of item and own collider: 2 against 10 make 20 requests. An item already under
// the character at Start is in both lists, hence the check against pairing a collider with itself.
void Grabbing::SetIgnores(const std::vector<Ref<Collider2D>>& itemColliders, bool ignore) const {
  for (const Ref<Collider2D>& item : itemColliders)
    for (const Ref<Collider2D>& own : CollidersToIgnore)
      if (item && own && item != own)
        IgnoreCollisionStackController::IgnoreCollisionSubstituteMethod(item.Get(), own.Get(), ignore);
}

void Grabbing::RefreshNoCollide(bool ignore) {
  if (!currentlyHolding) return;
  SetIgnores(HeldColliders(), ignore);
}

void Grabbing::GrabItem(Rigidbody2D* item) {
  if (currentlyHolding || !item) return;
  auto* pikable = item->GetComponent<PikableItem>();
  if (!pikable || pikable->InArm) return;  // not holdable: the hand stays free
  currentlyHolding = item;
  SendMessage(kGrippedMessage, this);
  item->gameObject()->SendMessage(kGrippedMessage, this);

  Transform* t = item->transform();
  Vec3 s = t->localScale();
  float own = transform()->localScale().x;
  // Gives the item the sign of the root's x scale before parenting: root -1 and item 0.5 make
  // -0.5. A root scale of 0 counts as negative.
  if ((own > 0 && s.x < 0) || (own <= 0 && s.x > 0)) t->SetLocalScale({-s.x, s.y, s.z});
  if (!hand) return;
  t->SetParent(hand->transform(), true);  // keeps the item's facing in the world
  t->SetLocalPosition({0, 0, 0});
  item->SetVelocity({0, 0});
  t->SetLocalRotation(pikable->Rotation.z);

  if (auto* gun = dynamic_cast<GunsPikable*>(pikable)) {
    SetHinge(handJoint.Get(), item, gun->RightHandHoldConnectedAnchor, gun->RightHandAnchor);
  } else {
    FixedJoint2D* fixed = pikable->FixedJoint.Get();
    if (!fixed) return;
    fixed->SetConnectedBody(hand.Get());
    fixed->SetEnabled(true);
  }
  // Tested apart from the branch above, so the left hand joins the item whichever way the right
  // one did.
  if (auto* twoHanded = dynamic_cast<PikableItemTwoHanded*>(pikable)) {
    if (!handLeft) return;
    SetHinge(handLeftJoint.Get(), item, twoHanded->SecondJointHoldPosition, twoHanded->SecondJointAnchoredPosition);
  }
  RefreshNoCollide(true);
}

void Grabbing::GrabItemForFlip(Rigidbody2D* item) {
  auto* player = GetComponent<Player>();
  if (!player || !item) return;
  player->actualWeapon = nullptr;
  player->ClearAnim();
  auto* pikable = item->GetComponent<PikableItem>();
  if (!pikable) return;
  // Must come before currentlyHolding is cleared, as RefreshNoCollide does nothing with an empty
  // hand.
  if (item == currentlyHolding.Get()) RefreshNoCollide(false);  // the re-take requests them again
  Disable(pikable->FixedJoint.Get());
  DisableHandJoints();
  // GrabItem refuses an item that is in an arm and a hand that is full, so both marks are cleared
  // before the re-take.
  pikable->InArm = false;
  currentlyHolding = nullptr;
  item->transform()->SetParent(nullptr, true);
  GrabItem(item);
}

void Grabbing::DisableHandJoints() {
  Disable(handLeftJoint.Get());
  Disable(handJoint.Get());
}

void Grabbing::Drop() {
  Rigidbody2D* held = currentlyHolding.Get();
  if (!held) return;
  // Starts while the item is still held, since HeldColliders reads currentlyHolding. The messages
  // below also go out before it is cleared, so their handlers can still find the item.
  StartRoutine(WaitUntilCollisionReactivate(held, HeldColliders()));
  SendMessage(kDroppedMessage);
  held->gameObject()->SendMessage(kDroppedMessage, this);
  currentlyHolding = nullptr;
  DisableHandJoints();
}

// Takes its arguments by value because it outlives the call to Drop. Collisions return once the
// item is clear of the character or after kReleaseChecks waits: with 3, the count falls to 2, 1
// and 0, and the loop ends after the third wait.
Routine Grabbing::WaitUntilCollisionReactivate(Ref<Rigidbody2D> item, std::vector<Ref<Collider2D>> itemColliders) {
  int checks = kReleaseChecks;
  co_await WaitForSeconds(kReleaseCheckSeconds);
  while (true) {
    --checks;
    if (!item || checks <= 0) break;
    Vec3 d = item->transform()->position() - transform()->position();
    if (std::hypot(d.x, d.y) > kClearDistance) break;
    co_await WaitForSeconds(kReleaseCheckSeconds);
  }
  if (!item) co_return;  // a destroyed collider's pairs are gone with it
  SetIgnores(itemColliders, false);
}

void Grabbing::DropWithDistance(float distance) {
  if (currentlyHolding) StartRoutine(Throw(distance));
}

Routine Grabbing::Throw(float distance) {
  auto* player = GetComponent<Player>();
  if (player) player->ClearAnim();
  // Kept locally because currentlyHolding is cleared before the wait, and the item may be
  // destroyed during it.
  Ref<Rigidbody2D> item = currentlyHolding;
  std::vector<Ref<Collider2D>> itemColliders = HeldColliders();
  auto* pikable = item->GetComponent<PikableItem>();
  if (pikable) Disable(pikable->FixedJoint.Get());
  DisableHandJoints();
  if (player) player->OnDropWeapon();
  if (pikable) pikable->InArm = false;
  currentlyHolding = nullptr;
  // Along the root's own turn: mirroring by scale does not reverse the throw.
  float a = transform()->rotation() * Mathf::Deg2Rad;
  float force = distance * kThrowForcePerUnit;
  // A root turned by 90 degrees throws straight up: (cos, sin) is (0, 1).
  item->AddForce(Vec2(std::cos(a), std::sin(a)) * force);
  Log::Debug("throw force ", force);
  co_await WaitForSeconds(kReleaseCheckSeconds);
  if (!item) co_return;
  // Comes after one wait whatever the distance, unlike Drop, which checks that the item has moved
  // away.
  SetIgnores(itemColliders, false);
  if (auto* knife = item->GetComponent<Knife>()) knife->OnThrown();
  item->transform()->SetParent(transform()->parent(), true);
}

}  // namespace game
