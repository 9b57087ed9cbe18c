// The arm aiming of a character with a target: AutoAimIKHandController (on leftHandIk) moves the arm
// solvers' target toward the enemy and turns the held item to face it; AutoAimIKHandControllerRightHand
// (on rightHandIk) aims the right arm alone for one-handed items; CopyIKRotation puts a solved bone's
// turn on its physical arm segment.
#pragma once
#include <vector>

#include "foundation/game_namespace.h"
#include "platform/anim/two_bone_ik2d.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/transform.h"
#include "platform/physics/rigidbody2d.h"

namespace game {

class Player;
class BalanceHip;

class AutoAimIKHandControllerRightHand : public Behaviour {
 public:
  Ref<Transform> handIkTarget;
  float handTargetRadius = 1;
  Ref<game::Player> player;
  // Local positions of the target point when the enemy stands higher or lower than the character.
  Vec3 onTargetHigh, onTargetLow;
  Vec3 startPosition;
  Vec3 position;

  // The high, low or rest local position by the target's height.
  void UpdatePosition();
  void ResetPosition();
  // Turns a one-handed item to face the target.
  void Update() override;
  void LateUpdate() override;
  void OnDisable() override;

  template <class V> void Visit(V& v) {
    v("handIkTarget", handIkTarget);
    v("handTargetRadius", handTargetRadius);
    v("player", player);
    v("onTargetHigh", onTargetHigh);
    v("onTargetLow", onTargetLow);
    v("startPosition", startPosition);
  }
};

class CopyIKRotation : public Behaviour {
 public:
  Ref<game::Player> player;
  Ref<BalanceHip> balanceHip;
  Ref<Transform> bone;
  // Rotation moves per frame.
  float frequency = 1;
  bool run = false;

  void LateUpdate() override;

  template <class V> void Visit(V& v) {
    v("player", player);
    v("balanceHip", balanceHip);
    v("bone", bone);
    v("frequency", frequency);
    v("run", run);
  }

 private:
  Ref<Rigidbody2D> rb;
};

class AutoAimIKHandController : public Behaviour {
 public:
  // Height above the target's root that the arms aim at.
  // Height above the target's root (its pelvis) that the arms aim at: the chest.
  static constexpr float kAimHeight = 0.5f;

  Ref<Transform> handIkTarget;
  Ref<AutoAimIKHandControllerRightHand> rightHand;
  float handTargetRadius = 1;
  Ref<game::Player> player;
  std::vector<Ref<CopyIKRotation>> hands;
  std::vector<Ref<TwoBoneIK2D>> ikSolvers;
  Vec3 position;
  Vec3 startPosition;
  bool aiming = false;

  void ResetPosition();
  void Update() override;
  void OnDisable() override;

  template <class V> void Visit(V& v) {
    v("handIkTarget", handIkTarget);
    v("rightHand", rightHand);
    v("handTargetRadius", handTargetRadius);
    v("player", player);
    v("hands", hands);
    v("ikSolvers", ikSolvers);
    v("startPosition", startPosition);
  }

 private:
  void SetCopying(bool on);
};

}  // namespace game
