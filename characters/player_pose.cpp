// Poses and locomotion of Player: standing, sitting, walking, jumping and turning round. A pose only
// writes the segments' rest angles and hinge-limit switches; the balance step moves the limbs.
#include <cmath>

#include "characters/balance_hip.h"
#include "characters/grabbing.h"
#include "characters/monster_weapon.h"
#include "characters/player.h"
#include "foundation/audio/velocity_play_audio_player.h"
#include "weapons/flame_thrower_gun.h"
#include "weapons/gunshot_weapon.h"

namespace game {

namespace {
// Flame throwers give up targets farther than this while walking.
constexpr float kFlameReach = 8;

// A special character's built-in weapon goes off whenever it changes pose.
void DeactivateMonsterWeapon(const Player& p) {
  if (!p.isMonster || !p.monsterWeapon) return;
  if (auto* weapon = p.monsterWeapon->GetComponent<MonsterWeapon>()) weapon->Deactivate();
}
}  // namespace

void Player::SetLimitsOn(BalanceHip* hip, bool on) {
  // Only the first joint is switched. A missing hip, an empty joint list or a null first entry is
  // ignored, so poses still work on a character that lacks limbs.
  if (!hip || hip->joints.empty() || !hip->joints[0]) return;
  hip->joints[0]->SetUseLimits(on);
}

void Player::SetRest(BalanceHip* hip, float angle) {
  if (hip) hip->restingAngleTemp = angle;
}

// Undoes what Sit and the walking swing change: upper legs and arm segments return to a rest angle
// of 0, and the leg hinges get their limits back. The middle legs need only the limits, since no
// pose here writes their rest angle.
void Player::ClearAnim() {
  for (BalanceHip* hip : {rightHandHigh.Get(), rightHandLow.Get(), leftHandHigh.Get(), leftHandLow.Get(),
                          rightHighLeg.Get(), leftHighLeg.Get()})
    SetRest(hip, 0);
  for (BalanceHip* hip : {leftHighLeg.Get(), rightHighLeg.Get(), leftMiddleLeg.Get(), rightMiddleLeg.Get()})
    SetLimitsOn(hip, true);
}

void Player::Stand() {
  DeactivateMonsterWeapon(*this);
  isSitting = false;
  isWalking = false;
  // The stride has to end before ClearAnim, or its next step would add to the angles just cleared.
  if (walkCoroutine) {
    StopRoutine(walkCoroutine);
    walkCoroutine = {};
  }
  ClearAnim();
  // A second call turns standing off again, which is why StartUp clears the flag before calling
  // Stand.
  isStanding = !isStanding;
}

void Player::Sit() {
  if (!isAlive) return;
  if (walkCoroutine) {
    StopRoutine(walkCoroutine);
    walkCoroutine = {};
  }
  isWalking = false;
  isStanding = false;
  DeactivateMonsterWeapon(*this);
  // Both values depend on the old isSitting, so they are read before the toggle below. Sitting
  // down gives -90 with limits on, or 90 with limits off when flipped; getting up gives 0 with
  // limits on.
  bool limitsOn = isSitting || !isFlipped;
  float rest = isSitting ? 0 : (isFlipped ? 90 : -90);
  for (BalanceHip* hip : {leftHighLeg.Get(), rightHighLeg.Get(), leftMiddleLeg.Get(), rightMiddleLeg.Get()})
    SetLimitsOn(hip, limitsOn);
  SetRest(leftHighLeg.Get(), rest);
  SetRest(rightHighLeg.Get(), rest);
  isSitting = !isSitting;
}

void Player::Walk() {
  if (!isAlive) return;
  isSitting = false;
  isStanding = false;
  if (!isWalking) {
    ClearAnim();
    isWalking = true;
  } else {
    isWalking = false;
  }
  // After switching walking off, the new routine finds isWalking false, skips its loop and just
  // clears the handle.
  if (walkCoroutine) StopRoutine(walkCoroutine);
  walkCoroutine = StartRoutine(StartWalking());
}

void Player::StartWalk() {
  if (Routines::IsRunning(walkCoroutine)) return;
  isWalking = true;
  walkCoroutine = StartRoutine(StartWalking());
}

void Player::StopWalk() {
  isWalking = false;
  if (walkCoroutine) StopRoutine(walkCoroutine);
  walkCoroutine = {};
}

Routine Player::StartWalking() {
  // The legs swing by opposite amounts. From 0 the right leg takes five steps of 10 to reach 50
  // while the left goes to -50; the left then needs ten steps to reach 50, about half a second.
  auto swing = [this](float rightStepDegrees) {
    SetLimitsOn(leftHighLeg.Get(), false);
    SetLimitsOn(rightHighLeg.Get(), false);
    if (rightHighLeg) rightHighLeg->restingAngleTemp += rightStepDegrees;
    if (leftHighLeg) leftHighLeg->restingAngleTemp -= rightStepDegrees;
  };
  auto footStep = [this] {
    if (velocityPlayAudioPlayer && !InVehicle) velocityPlayAudioPlayer->FootStep();
  };
  while (isWalking && isAlive) {
    if (actualWeapon && actualWeapon->GetComponent<FlameThrowerGun>() && autoAttackTarget &&
        Vec3::Distance(autoAttackTarget->transform()->position(), transform()->position()) > kFlameReach)
      autoAttackTarget.Reset();
    bool firearm = actualWeapon && actualWeapon->GetComponent<GunshotWeapon>();
    if (isAutoAttack && autoAttackTarget && (firearm || isReadyToMeleeAttack)) {
      co_await WaitForSeconds(0.05f);
      ClearAnim();
      walkCoroutine = {};
      co_return;
    }
    while (rightHighLeg && rightHighLeg->restingAngleTemp < 45) {
      swing(10);
      co_await WaitForSeconds(0.05f);
    }
    footStep();
    while (leftHighLeg && leftHighLeg->restingAngleTemp < 45) {
      swing(-10);
      co_await WaitForSeconds(0.05f);
    }
    footStep();
    // Without this wait, a character missing both upper legs would skip the inner loops and never
    // suspend.
    co_await NextFrame();
  }
  walkCoroutine = {};
}

void Player::Jump() {
  if (isSitting) {
    Stand();
    return;
  }
  if (!bodyMiddle || !bodyMiddle->rb || !head || !head->rb) return;
  bodyMiddle->rb->AddForce({0, head->rb->mass() * jumpForce}, ForceMode2D::Impulse);
}

void Player::FlipJoints() {
  for (const Ref<HingeJoint2D>& joint : jointsToFlip) {
    if (!joint) continue;
    JointAngleLimits2D l = joint->limits();
    // Each bound is negated in place, so a second flip restores the first values: 10 and 80 become
    // -10 and -80, then 10 and 80 again.
    joint->SetLimits({-l.min, -l.max});
  }
}

void Player::Flip() {
  if (!isAlive) return;
  isFlipped = !isFlipped;
  for (const Ref<BalanceHip>& hip : hips)
    if (hip) hip->Flip(isFlipped);
  Vec3 s = transform()->localScale();
  transform()->SetLocalScale({isFlipped ? -s.x : std::abs(s.x), s.y, s.z});
  // Body-frame anchors were built for the old facing: rebuild every hinge mirrored.
  for (HingeJoint2D* joint : GetComponentsInChildren<HingeJoint2D>(true)) joint->MarkDirty();
  FlipJoints();
  // Sit toggles: the first call gets up, the second sits down again with the rest angle and limits
  // of the new facing.
  if (isSitting) {
    Sit();
    Sit();
  }
  if (actualWeapon && actualWeaponRigidbody)
    if (auto* hands = GetComponent<Grabbing>()) hands->GrabItemForFlip(actualWeaponRigidbody.Get());
}

}  // namespace game
