/*
 * Keeps a blade's damage in step with whether it is held, flings it, and handles two kinds of hit.
 * Awake has to settle baseDamage before the knife changes hands, since taking and dropping both
 * compute from it. ActiveKnife picks a target and leaves turning, freezing and pushing to
 * ThrowKnife. A stab arrives in Lodged, which damages the segment itself, while a fast contact
 * only sends the struck body a message with the contact point.
 */
#include "weapons/knife.h"

#include <cmath>

#include "characters/balance_hip.h"
#include "characters/player.h"
#include "foundation/stabbing/physical_item.h"
#include "platform/core/transform.h"
#include "platform/physics/collision2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/physics/fixed_joint2d.h"
#include "platform/physics/friction_joint2d.h"
#include "platform/physics/slider_joint2d.h"
#include "platform/physics/target_joint2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/sprite.h"
#include "platform/serial/type_registry.h"
#include "foundation/damage/knife_shot.h"
#include "weapons/weapon_aim_target.h"

namespace game {

ENGINE_REGISTER_COMPONENT(Knife);

namespace {
constexpr float kFreezeSeconds = 0.25f;
constexpr float kHardShare = 0.3f;
constexpr float kSoftFlesh = 0.5f;
constexpr float kReleasedSliderBreakForce = 1100;
constexpr int kLooseSortingOrder = -100;
}  // namespace

void Knife::Awake() {
  rb = GetComponent<Rigidbody2D>();
  // A held knife's damage is already halved, so 10 in hand gives a base of 20.
  if (baseDamage < 0) baseDamage = inHand ? damage * 2 : damage;  // a save from before the base was kept
}

void Knife::OnTaken(game::Player* holder) {
  Player = holder;
  inHand = true;
  // Computed from the base, so taking the knife twice does not halve it twice.
  damage = baseDamage / 2;
}

void Knife::OnDropped() {
  inHand = false;
  damage = baseDamage;
  if (GameObject* joints = jointPrefab.Get())
    if (auto* slider = joints->GetComponent<SliderJoint2D>()) slider->SetBreakForce(kReleasedSliderBreakForce);
  SetSortingOrder(kLooseSortingOrder);
}

void Knife::OnThrown() {
  if (GameObject* joints = jointPrefab.Get()) {
    if (auto* friction = joints->GetComponent<FrictionJoint2D>()) friction->SetEnabled(true);
    if (auto* fixed = joints->GetComponent<FixedJoint2D>()) fixed->SetEnabled(true);
  }
  OnDropped();
}

void Knife::SetSortingOrder(int order) {
  if (auto* r = GetComponentInChildren<SpriteRenderer>(true)) r->sortingOrder = order;
}

Rigidbody2D* Knife::Body() {
  if (!rb) rb = GetComponent<Rigidbody2D>();  // a body added after the knife
  return rb.Get();
}

void Knife::ThrowKnife(float power, Vec2 direction) {
  if (detached) return;
  // Direction (0, 1) gives 90 degrees. The zero direction ActiveKnife passes for a target at the
  // knife's own position gives 0 degrees and no push.
  transform()->SetRotation(std::atan2(direction.y, direction.x) * Mathf::Rad2Deg);
  StartRoutine(DisableRotation());
  if (auto* drag = GetComponent<TargetJoint2D>()) drag->SetEnabled(false);
  if (Rigidbody2D* body = Body()) body->AddForce(direction * power, ForceMode2D::Impulse);
}

void Knife::ActiveKnife() {
  Vec3 at = transform()->position();
  for (Collider2D* c : Physics2D::OverlapCircleAll({at.x, at.y}, kTargetRadius)) {
    if (!c->GetComponent<WeaponAimTarget>()) continue;
    Vec3 to = c->transform()->position() - at;
    Vec2 dir = Vec2{to.x, to.y}.Magnitude() > 1e-5f ? Vec2{to.x, to.y}.Normalized() : Vec2{};
    ThrowKnife(kTargetThrowPower, dir);  // turns the knife to face the target
    return;
  }
}

Routine Knife::DisableRotation() {
  if (Rigidbody2D* body = Body()) body->SetFreezeRotation(true);
  co_await WaitForSeconds(kFreezeSeconds);
  if (Rigidbody2D* body = rb.Get()) body->SetFreezeRotation(false);
}

void Knife::Lodged(const Stabbing& stab) {
  PhysicalItem* victim = stab.victim.Get();
  if (!victim) return;
  BalanceHip* hip = victim->GetComponent<BalanceHip>();
  if (!hip) return;
  // A knife parented under the struck character is in that character's own hand and does no harm.
  if (game::Player* holder = hip->player.Get(); holder && transform()->IsChildOf(holder->transform())) return;
  if (isUsed) return;
  float full = static_cast<float>(damage);
  // At damage 20, softness above 0.5 costs 20 and bleeds; exactly 0.5 counts as hard and costs 6.
  if (victim->Softness > kSoftFlesh) {
    hip->TakeDamage(this, stab.point, full);
    hip->StartBleed({stab.point.x, stab.point.y, 0}, full);
  } else {
    hip->TakeDamage(this, stab.point, full * kHardShare);
  }
}

void Knife::OnCollisionEnter2D(const Collision2D& collision) {
  Rigidbody2D* body = Body();
  if (!body || body->velocity().Magnitude() <= kStrikeSpeed) return;
  Collider2D* other = collision.collider.Get();
  Rigidbody2D* struck = other ? other->attachedRigidbody() : nullptr;
  if (!struck) return;
  Vec3 at = transform()->position();
  KnifeShot shot{this, other->ClosestPoint({at.x, at.y})};
  // Sent to the object that owns the rigidbody, which may be a parent of the collider touched.
  struck->gameObject()->SendMessage(kHitWithKnifeMessage, shot);
}

}  // namespace game
