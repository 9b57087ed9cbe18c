#include "characters/auto_aim_ik_hand_controller.h"

#include <cmath>

#include "characters/balance_hip.h"
#include "characters/player.h"
#include "foundation/utils/utils.h"
#include "platform/serial/type_registry.h"
#include "weapons/pikable_item.h"

namespace game {

ENGINE_REGISTER_COMPONENT(AutoAimIKHandControllerRightHand);
ENGINE_REGISTER_COMPONENT(CopyIKRotation);
ENGINE_REGISTER_COMPONENT(AutoAimIKHandController);

namespace {
// Share of the remaining turn a copier gives its arm segment per move.
constexpr float kCopyShare = 0.3f;

// The point radius away from `from` toward `to`.
Vec3 Toward(Vec3 from, Vec2 to, float radius) {
  float a = std::atan2(to.y - from.y, to.x - from.x);
  return from + Vec3{std::cos(a) * radius, std::sin(a) * radius, 0};
}

Player* TargetOf(const Player* p) { return p ? p->autoAttackTarget.Get() : nullptr; }

// Turns the held item's right axis toward the point `height` above the target's root; a character
// facing left mirrors the point through the item, whose own mirroring turns it back.
void TurnItemToward(const Player& p, Vec3 target, float height) {
  GameObject* item = p.actualWeapon.Get();
  if (!item) return;
  Vec3 at = item->transform()->position();
  Vec2 look = p.transform()->localScale().x < 0 ? Vec2{2 * at.x - target.x, 2 * at.y - target.y - height}
                                                : Vec2{target.x, target.y + height};
  Utils::LookAt2D(item->transform(), look);
}
}  // namespace

// ---- right arm ----

void AutoAimIKHandControllerRightHand::UpdatePosition() {
  Player* target = TargetOf(player.Get());
  if (!target || !handIkTarget) return;
  float dy = target->transform()->position().y - player->transform()->position().y;
  handIkTarget->SetLocalPosition(dy > 0 ? onTargetHigh : dy < 0 ? onTargetLow : startPosition);
}

void AutoAimIKHandControllerRightHand::ResetPosition() {
  if (handIkTarget) handIkTarget->SetLocalPosition(startPosition);
}

void AutoAimIKHandControllerRightHand::LateUpdate() {
  Player* target = TargetOf(player.Get());
  if (!target || !handIkTarget || !player->actualWeapon || player->Held<PikableItemTwoHanded>()) return;
  position = target->transform()->position();
  Vec3 at = Toward(transform()->position(), Vec2(position), handTargetRadius);
  handIkTarget->SetPosition(at + Vec3{0, 0.5f, 0});
}

void AutoAimIKHandControllerRightHand::Update() {
  Player* target = TargetOf(player.Get());
  if (!target || !player->actualWeapon || player->Held<PikableItemTwoHanded>()) return;
  // One-handed, the arm alone cannot point the gun: it is turned to the target like a two-handed one.
  TurnItemToward(*player, target->transform()->position(), AutoAimIKHandController::kAimHeight);
}

void AutoAimIKHandControllerRightHand::OnDisable() { ResetPosition(); }

// ---- copier ----

void CopyIKRotation::LateUpdate() {
  BalanceHip* hip = balanceHip.Get();
  if (!hip) return;
  if (!rb) rb = hip->rb;
  hip->SetEnabled(false);  // the solved pose holds the arm, not its balance motor
  if (!run || !bone || !rb || !player) return;
  float angle = bone->rotation() + (player->transform()->localScale().x > 0 ? -90.f : 90.f);
  // A share of the way per move, not the whole of it: the arms, the chest and a two-handed item form a
  // closed chain, and turning the arms rigidly onto the solved pose tears its hinges apart.
  float step = Mathf::DeltaAngle(rb->rotation(), angle) * kCopyShare;
  for (int i = 0; i < static_cast<int>(std::ceil(frequency)); ++i) rb->MoveRotation(rb->rotation() + step);
}

// ---- both arms ----

void AutoAimIKHandController::SetCopying(bool on) {
  for (const Ref<CopyIKRotation>& copier : hands)
    if (copier) copier->run = on;
  for (const Ref<TwoBoneIK2D>& solver : ikSolvers)
    if (solver) solver->SetEnabled(on);
}

void AutoAimIKHandController::Update() {
  Player* p = player.Get();
  Player* target = TargetOf(p);
  if (target && !p->isMonster) {
    // The solvers and copiers stay on while aiming: they are what brings the arms to the target point.
    if (!aiming) SetCopying(true);
    Vec3 t = target->transform()->position();
    position = t + Vec3{0, kAimHeight, 0};
    Vec3 leftHand = Toward(transform()->position(), Vec2(position), handTargetRadius);
    if (handIkTarget) handIkTarget->SetPosition(leftHand);
    if (AutoAimIKHandControllerRightHand* right = rightHand.Get()) {
      right->UpdatePosition();
      // Both hands on the aim line, as far apart as the item's two grips: arms that agree with the
      // item's shape hold it without wrestling the body off its feet.
      if (auto* grips = p->Held<PikableItemTwoHanded>(); grips && right->handIkTarget) {
        Vec2 apart = Vec2(grips->SecondJointHoldPosition) - Vec2(grips->RightHandHoldConnectedAnchor);
        float spacing = apart.Magnitude() * std::abs(grips->transform()->lossyScale().x);
        Vec3 d = leftHand - transform()->position();
        float len = std::hypot(d.x, d.y);
        if (len > 1e-5f) right->handIkTarget->SetPosition(leftHand - d * (spacing / len));
      }
    }
    TurnItemToward(*p, t, kAimHeight);
    aiming = true;
  } else if (aiming) {
    SetCopying(true);
    aiming = false;
  }
}

void AutoAimIKHandController::OnDisable() {
  ResetPosition();
  SetCopying(true);
}

void AutoAimIKHandController::ResetPosition() {
  if (handIkTarget) handIkTarget->SetLocalPosition(startPosition);
}

}  // namespace game
