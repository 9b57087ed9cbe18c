// BalanceHip: one body segment of a character. Turns its body toward its resting angle once per physics
// step (which keeps the pose), receives hits and shows blood, and leaves the character when one of its
// hinge joints breaks.
#pragma once
#include <memory>
#include <vector>

#include "foundation/damage/knife_shot.h"
#include "foundation/damage/shot.h"
#include "foundation/game_namespace.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/hinge_joint2d.h"
#include "platform/physics/rigidbody2d.h"

namespace engine {
class AudioSource;
}

namespace game {

class Player;
class HipCollider;
class PlayAudioEffect;
class Knife;

class BalanceHip : public Behaviour {
  ENGINE_MESSAGES(BalanceHip, Behaviour, MessageHandler(kShotMessage, &BalanceHip::OnShot),
                  MessageHandler(kHitWithKnifeMessage, &BalanceHip::OnHitWithKnife))

 public:
  // ---- Pose keeping ----
  float restingAngle = 0;
  // Pose offset in degrees: the balance step aims at startAngle - restingAngleTemp. Reset on enable.
  float restingAngleTemp = 0;
  // Balance gain: the share of the remaining angle closed per step is force × step time, in 0..1.
  float force = 750;
  // Percent by which untyped bullet damage through this segment is reduced.
  float resistance = 0;
  Ref<game::Player> player;
  Ref<Rigidbody2D> rb;
  Ref<BoxCollider2D> _collider;
  bool isReverse = false;
  // The segment is off the character: no balancing, untyped damage, contact handling or knife damage.
  bool isDismembered = false;
  // Game time of the last balance step; far in the past at first.
  float rate = -1e9f;

 private:
  // Read with the fields above by every balance step: declared with them so a step reads few cache lines.
  float startAngle_ = 270;
  bool flipPending_ = false;

 public:
  Vec2 clothScale{1, 1};
  Vec2 clothOffset;
  Ref<GameObject> hipPivot;

  // ---- Blood ----
  Ref<GameObject> blood;       // pooled splash template
  Ref<GameObject> bloodLong;   // copied by the toilet creature
  Ref<GameObject> bloodBleed;  // bleeding template (created, not pooled)
  std::vector<Ref<GameObject>> bloodPoints;
  // Losing this segment kills the character.
  bool isImportantHip = false;
  Ref<GameObject> spriteToFlip;
  std::shared_ptr<PlayAudioEffect> boneCrackAudioEffect;
  Ref<game::HipCollider> hipCollider;
  bool isBleeding = false;
  std::vector<Ref<HingeJoint2D>> joints;
  Vec3 rot;
  Ref<AudioSource> audioSource;
  Color bloodColor{1, 0, 0, 1};
  // Game time of the last handled joint break; far in the past at first.
  float lastTime = -1e9f;
  // Laser bleeding requests, counted for SpawnBlood.
  int instantiatedBleed = 0;
  // Selection side (characters-b): never set by the game; pointer-up clears them.
  bool isDragging = false;
  int timer = 0;
  RoutineHandle timerCoroutine;
  bool clickedOnce = false;

  // Base target rotation in degrees (270: upright).
  float startAngle() const { return startAngle_; }
  // Local rotation at start (degrees).
  float StartRotation() const { return startRotation_; }
  Rigidbody2D* Rb() const { return rb.Get(); }
  game::HipCollider* HipCollider() const;

  // One balance step toward startAngle - angle (at most once per 0.01 s of game time).
  void Balance(float angle);
  // Whether the character's per-physics-step call balances: attached, enabled and alive.
  bool Balances() const;
  // Target rotation in degrees of a balance step with pose offset angle.
  float TargetAngle(float angle) const { return startAngle_ - angle - (isReverse ? 180.f : 0.f); }
  // The character's per-physics-step call: balances while attached, alive and enabled.
  void BalanceFixedUpdate();
  // Asks the cache for the fields a balance step reads, ahead of a batch of steps.
  void PrefetchBalance() const {
    __builtin_prefetch(this);
    __builtin_prefetch(&flipPending_);
  }
  // Limits of joints[hingeIndex], negated when the character faces left; false turns the limits off.
  void SetHingeLimits(Vec2 limits, int hingeIndex, bool useLimits);
  // Stores the facing. The next balance step is skipped: the mirrored pose reaches the body only in
  // the coming physics step, and a move aimed from the old angle would spin the body a full turn.
  void Flip(bool reverse) {
    isReverse = reverse;
    flipPending_ = true;
  }
  // Untyped bullet damage through this segment, reduced by resistance.
  void TakeDamage(float damage);
  // Pooled splash at hitPoint oriented toward origin, sized damage / 20.
  void BloodSplash(Vec2 hitPoint, Vec2 origin, float damage);
  // Bleeding effect at the position, sized damage / 15.
  void StartBleed(Vec3 worldPosition, float damage);
  void StopBleeding() { isBleeding = false; }
  // The "Shot" message: blood, bleeding and damage.
  void OnShot(const Shot& shot);
  // Knife and syringe hits (balance_hip_knife.cpp): the knife's one-shot effect, or blood and damage
  // scaled by the holder's (or the loose knife's) horizontal size. Ignored once dismembered or used.
  virtual void TakeDamage(Knife* knife, Vec2 hitPoint, float damage);
  // The "OnHitWithKnife" message: hard segments (Softness below 0.01) take a tenth of the knife's damage.
  void OnHitWithKnife(const KnifeShot& shot);

  // ---- Engine callbacks ----
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnJointBreak2D(Joint2D* joint) override;
  // Double tap on the segment selects its character (balance_hip_tap.cpp).
  void OnMouseDown() override;
  void OnMouseUp() override;
  // Flames, impact sounds, lasers and ultrasound touching the segment (balance_hip_contacts.cpp).
  void OnCollisionEnter2D(const Collision2D& collision) override;
  void OnTriggerEnter2D(Collider2D* other) override;
  void OnTriggerExit2D(Collider2D* other) override;
  // Flame particles set the surface on fire.
  void OnParticleCollision(GameObject* other) override;

  template <class V> void Visit(V& v) {
    v("restingAngle", restingAngle);
    v("restingAngleTemp", restingAngleTemp);
    v("force", force);
    v("resistance", resistance);
    v("player", player);
    v("_collider", _collider);
    v("clothScale", clothScale);
    v("clothOffset", clothOffset);
    v("hipPivot", hipPivot);
    v("blood", blood);
    v("bloodLong", bloodLong);
    v("bloodBleed", bloodBleed);
    v("bloodPoints", bloodPoints);
    v("isReverse", isReverse);
    v("isImportantHip", isImportantHip);
    v("spriteToFlip", spriteToFlip);
    v("boneCrackAudioEffect", boneCrackAudioEffect);
    v("hipCollider", hipCollider);
    v("isBleeding", isBleeding);
    v("isDismembered", isDismembered);
    v("bloodColor", bloodColor);
  }

 private:
  // Splash from the pool at point, tinted, x axis along (dir.x, dir.y + 90), scale (2, s, s).
  GameObject* Splash(Vec2 point, Vec2 dir, float size) const;
  // A foreign "Flame" object sets the surface on fire; true when it is on the "Bone" layer (the
  // segment burns away and the contact needs no further handling).
  bool TouchFlame(const GameObject* other);
  // A laser entering the segment makes it bleed for 6 s (an effect on every second request).
  void LaserBleed(GameObject* laser);
  // The character's damageForceBullet, or 100 when it is missing or not above 0.
  float BulletDamageDivisor() const;
  // Stops the bleeding after the given seconds of game time.
  void StopBleedingIn(float seconds);
  float startRotation_ = 0;
};

}  // namespace game
