// Skeleton and balance control of Player: the balance switch, the staged restore, joint limits,
// collisions inside the body and size scaling.
#include "characters/balance_hip.h"
#include "characters/health_bar.h"
#include "characters/player.h"
#include "foundation/collision/ignore_collision_stack_controller.h"
#include "platform/core/log.h"
#include "platform/core/time.h"

namespace game {

// Balance is on when the body segments in hips are enabled, and the first two stand for the whole
// body: with fewer than two, or with either missing, it counts as off. The switches test this
// first, and ActivateBalance hands over to RestoreBalance, which enables segments one at a time.
// RecordDefaults stores mass and break force by position in hips, so AddHip and RemoveHip must
// keep those lists in step, and IncreaseProprieties scales from them.
bool Player::active() const {
  if (hips.size() < 2) return false;
  const BalanceHip* a = hips[0].Get();
  const BalanceHip* b = hips[1].Get();
  return a && b && a->enabled() && b->enabled();
}

void Player::ActivateBalance() {
  // A restore takes seconds, and until the first two segments are enabled active() stays false, so
  // the running handle is what prevents a second restore.
  if (active() || Routines::IsRunning(balanceCoroutine)) return;
  balanceCoroutine = StartRoutine(RestoreBalance());
}

void Player::DeactivateBalance() {
  // Calls less than 0.1 seconds after the last accepted one are ignored: after one at 10.00, a
  // call at 10.05 does nothing.
  if (!active() || Time::time < lasCallDeactivate + 0.1f) return;
  lasCallDeactivate = Time::time;
  for (const Ref<BalanceHip>& hip : hips)
    if (hip) hip->SetEnabled(false);
}

void Player::ActivateBalanceWithoutDelay() {
  if (active() || Time::time < lasCallActivate + 0.1f) return;
  lasCallActivate = Time::time;
  // There is no wait between passes, so segments are enabled at force 5 in the first and all end
  // at 15 before the method returns.
  for (float f : {5.f, 10.f, 15.f})
    for (const Ref<BalanceHip>& hip : hips) {
      if (!hip) continue;
      hip->force = f;
      if (!hip->enabled()) hip->SetEnabled(true);
    }
}

void Player::SetForce() {
  for (const Ref<BalanceHip>& hip : hips)
    if (hip) hip->force = 50;
}

Routine Player::RestoreBalance() {
  bool wasWalking = false;
  // Walking is halted for the whole restore and started again at the end only if it was running
  // here.
  if (Routines::IsRunning(walkCoroutine)) {
    StopRoutine(walkCoroutine);
    walkCoroutine = {};
    wasWalking = true;
  }
  co_await WaitForSeconds(3);
  for (float f : {50.f, 100.f, 150.f, 200.f, 250.f}) {
    for (size_t i = 0; i < hips.size(); ++i) {
      if (!hips[i]) {
        Log::Error("Hips is null ", i);
        continue;
      }
      // Enabled segments are skipped, so the first pass normally brings up the whole body at force
      // 50. Later passes reach only those that were switched off meanwhile, with 100, 150 and so
      // on. Ten disabled segments take at least 3 + 10 * 0.3 = 6 seconds.
      if (hips[i]->enabled()) continue;
      co_await WaitForSeconds(0.3f);
      // The list may have shrunk or the segment gone during the wait, so both are checked again.
      if (i >= hips.size() || !hips[i]) continue;
      hips[i]->force = f;
      if (!hips[i]->enabled()) hips[i]->SetEnabled(true);
    }
  }
  balanceCoroutine = {};
  co_await WaitForSeconds(0.3f);
  if (wasWalking) walkCoroutine = StartRoutine(StartWalking());
  Log::Debug("was in walking");
}

void Player::SetupJointLimits() {
  auto apply = [](const Ref<BalanceHip>& hip, Vec2 limits, int index, bool on) {
    if (hip) hip->SetHingeLimits(limits, index, on);
  };
  apply(head, headLimits, 0, true);
  apply(leftHighLeg, highLegLimits, 0, true);
  apply(rightHighLeg, highLegLimits, 0, true);
  apply(leftMiddleLeg, middleLegLimits, 0, true);
  apply(rightMiddleLeg, middleLegLimits, 0, true);
  // Monsters get the same limit values for the upper arms, but with the limits switched off.
  apply(leftHandHigh, highHandLimits, 0, !isMonster);
  apply(rightHandHigh, highHandLimits, 0, !isMonster);
  apply(leftHandLow, lowHandLimits1, 0, true);
  apply(rightHandLow, lowHandLimits1, 0, true);
  // The lower arms take a second pair of limits, at index 1.
  apply(leftHandLow, lowHandLimits2, 1, true);
  apply(rightHandLow, lowHandLimits2, 1, true);
  apply(bodyHigh, highBodyLimits, 0, true);
  apply(bodyMiddle, middleBodyLimits, 0, true);
}

void Player::IgnoreCollision() {
  // Inactive colliders are included, so parts switched on later are covered too. Pairs on one
  // transform are skipped and the others are requested in both orders: three colliders on three
  // transforms make six requests.
  std::vector<Collider2D*> all = GetComponentsInChildren<Collider2D>(true);
  for (Collider2D* a : all)
    for (Collider2D* b : all)
      if (a && b && a != b && a->transform() != b->transform())
        IgnoreCollisionStackController::RequestIgnoreCollision(a, b);
}

namespace {
// Mass of the segment's body and break force of its first hinge (-1 without one).
void DefaultsOf(const BalanceHip* hip, float& mass, float& breakForce) {
  mass = hip && hip->rb ? hip->rb->mass() : 0;
  const HingeJoint2D* joint = hip ? hip->GetComponent<HingeJoint2D>() : nullptr;
  breakForce = joint ? joint->breakForce() : -1;
}
}  // namespace

void Player::RecordDefaults() {
  // Only the first call measures. It has to come before damage or scaling, because current health,
  // masses and break forces become the defaults.
  if (defaultsRecorded_) return;
  defaultsRecorded_ = true;
  _defaultMassList.clear();
  _defaultBreakForce.clear();
  for (const Ref<BalanceHip>& hip : hips) {
    if (hip) hip->player = this;
    float mass, breakForce;
    DefaultsOf(hip.Get(), mass, breakForce);
    // A missing segment still gets an entry (mass 0, break force -1), or later positions would no
    // longer match hips.
    _defaultMassList.push_back(mass);
    _defaultBreakForce.push_back(breakForce);
  }
  _defaultHealth = maxHealth = health;
}

void Player::AddHip(BalanceHip* hip) {
  hips.emplace_back(hip);
  // Before the defaults are recorded there is nothing to extend; RecordDefaults will measure the
  // new segment with the others.
  if (!defaultsRecorded_) return;
  float mass, breakForce;
  DefaultsOf(hip, mass, breakForce);
  _defaultMassList.push_back(mass);
  _defaultBreakForce.push_back(breakForce);
}

void Player::RemoveHip(BalanceHip* hip) {
  for (size_t i = 0; i < hips.size(); ++i) {
    if (hips[i].Get() != hip) continue;
    hips.erase(hips.begin() + static_cast<std::ptrdiff_t>(i));
    // The size checks cover a removal before recording, when these lists are still empty.
    if (i < _defaultMassList.size()) _defaultMassList.erase(_defaultMassList.begin() + static_cast<std::ptrdiff_t>(i));
    if (i < _defaultBreakForce.size())
      _defaultBreakForce.erase(_defaultBreakForce.begin() + static_cast<std::ptrdiff_t>(i));
    return;
  }
}

void Player::IncreaseProprieties(float value) {
  // Scaling starts from the defaults, so calls do not multiply: 2 followed by 3 gives three times
  // the default, not six. Health is also refilled to the new maximum.
  health = maxHealth = _defaultHealth * value;
  ShowHealth(health, maxHealth, HealthBar::kHealthy);
  for (size_t i = 0; i < hips.size(); ++i) {
    BalanceHip* hip = hips[i].Get();
    if (!hip) continue;
    if (i < _defaultMassList.size() && hip->rb) hip->rb->SetMass(_defaultMassList[i] * value);
    HingeJoint2D* joint = hip->GetComponent<HingeJoint2D>();
    // A negative default means no hinge was there when the defaults were recorded, so a hinge
    // found now keeps its own break force.
    if (joint && i < _defaultBreakForce.size() && _defaultBreakForce[i] >= 0)
      joint->SetBreakForce(_defaultBreakForce[i] * value);
  }
}

}  // namespace game
