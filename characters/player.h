// Player: the ragdoll character. Owns its body segments (BalanceHip), keeps them balanced each physics
// step, switches balance off when the character falls and back on in stages, and makes its poses
// (standing, sitting, walking, jumping, turning round) by writing the segments' rest angles and limits.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "foundation/damage/damage_type.h"
#include "foundation/game_namespace.h"
#include "foundation/holding/grip_messages.h"
#include "foundation/teams/team.h"
#include "platform/core/component.h"
#include "platform/core/engine_statics.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/message.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/hinge_joint2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/sprite.h"

namespace engine {
class ParticleSystem;
class AudioSource;
}  // namespace engine

namespace game {

class BalanceHip;
class VelocityPlayAudioPlayer;
class HealthBar;
class HipCollider;
class Vehicle;
class Grabbing;

class Player : public Behaviour {
  ENGINE_MESSAGES(Player, Behaviour, MessageHandler(kGrippedMessage, &Player::OnGripped),
                  MessageHandler(kDroppedMessage, &Player::OnDrop))

 public:
  using Team = game::Team;
  enum class ResistanceType { None = 0, Light = 1, Fire = 2, Sound = 3, All = 4 };

  // ---- Identity, team and vehicle ----
  Team team = Team::None;
  ResistanceType resistanceType = ResistanceType::None;
  // The vehicle or seat the character sits in, or none.
  Ref<GameObject> InVehicle;
  Ref<GameObject> greenTeam, yellowTeam, redTeam;
  Ref<GameObject> rightHandIk, leftHandIk;
  Ref<GameObject> rightFootCollider, leftFootCollider;
  // The hand that holds items.
  Ref<GameObject> hand;
  float damageForce = 100;
  // Divisor of the size of bullet and laser blood effects.
  float damageForceBullet = 100;
  Ref<GameObject> actualWeapon;
  Ref<Rigidbody2D> actualWeaponRigidbody;

  // ---- Skeleton ----
  // Every body segment in template order; the first two decide whether balance is on.
  std::vector<Ref<BalanceHip>> hips;
  // Hinges whose limits are mirrored when the character turns round.
  std::vector<Ref<HingeJoint2D>> jointsToFlip;
  Ref<BalanceHip> head;
  Vec2 headLimits;
  Ref<BalanceHip> leftHighLeg, rightHighLeg;
  Vec2 highLegLimits;
  Ref<BalanceHip> leftMiddleLeg, rightMiddleLeg;
  Vec2 middleLegLimits;
  Ref<BalanceHip> leftFoot, rightFoot;
  Ref<BalanceHip> leftHandHigh, rightHandHigh;
  Vec2 highHandLimits;
  Ref<BalanceHip> leftHandLow, rightHandLow;
  Vec2 lowHandLimits1, lowHandLimits2;
  Ref<BalanceHip> bodyHigh;
  Vec2 highBodyLimits;
  // Jumps push this segment.
  Ref<BalanceHip> bodyMiddle;
  Vec2 middleBodyLimits;
  Ref<BalanceHip> bodyLow;
  // Preview picture shown when the character is selected.
  std::shared_ptr<engine::Sprite> sprite;
  // Whole-body collider, enabled only while the world is paused.
  Ref<BoxCollider2D> commonCollider;
  Ref<ParticleSystem> hpParticle;
  Ref<AudioSource> monsterIdleSound;

  // ---- Pose flags ----
  bool isSitting = false;
  bool isReadyToMeleeAttack = false;
  bool isAiming = false;
  bool isWalking = false;
  bool isStanding = true;
  bool isAutoAttack = false;
  bool isAutoAttackMelee = false;
  float AutoAttackRange = 10;

  // ---- Life state ----
  Event<> OnPlayerDied;
  // The character has lost a segment; blocks regeneration, revival and immortality.
  bool isDismembered = false;
  bool isMonster = false;
  bool isToiletMonster = false;
  bool isAlive = true;
  bool isImmortal = false;
  float health = 100;
  // Jump impulse per unit of head mass.
  float jumpForce = 400;
  Ref<GameObject> monsterWeapon;

  // ---- Routines and colliders ----
  RoutineHandle balanceCoroutine;
  RoutineHandle walkCoroutine;
  RoutineHandle autoAttackCoroutine;
  std::vector<Ref<Collider2D>> myColliders;
  Ref<Player> autoAttackTarget;
  bool isFlipped = false;

  // ---- Recorded defaults ----
  // Segment masses and hinge break forces recorded once at start, in hips order.
  std::vector<float> _defaultMassList, _defaultBreakForce;
  float _defaultHealth = 100;
  float maxHealth = 100;
  Ref<VelocityPlayAudioPlayer> velocityPlayAudioPlayer;
  std::shared_ptr<engine::Sprite> playerImage;
  float height = 1.8f;
  int magicClothes = 0;
  float fireResistance = 0, laserResistance = 0;
  // Game times of the last accepted balance switch-off and immediate switch-on.
  float lasCallDeactivate = -1e9f, lasCallActivate = -1e9f;
  float lastFrameGetColliders = -1e9f;
  std::vector<Ref<Collider2D>> colliders;
  std::vector<Ref<Player>> friendList;
  bool isTargetInVehicle = false;
  bool rightStep = true;

  // ---- Skeleton and balance control ----
  // Balance is on: the first two segments exist and are enabled (false with fewer than two).
  bool active() const;
  // Starts the staged restore unless balance is on or a restore runs.
  void ActivateBalance();
  // At most once per 0.1 s of game time while balance is on: every segment goes limp.
  void DeactivateBalance();
  // At most once per 0.1 s while balance is off: every segment on at once, ending with force 15.
  void ActivateBalanceWithoutDelay();
  void SetForce();
  void SetupJointLimits();
  // Every collider of the character stops colliding with every other one on another object.
  void IgnoreCollision();
  void AddHip(BalanceHip* hip);
  void RemoveHip(BalanceHip* hip);
  // Scales health, segment masses and hinge break forces by value from the recorded defaults.
  void IncreaseProprieties(float value);
  // Records the default masses, break forces and health (once; later calls do nothing).
  void RecordDefaults();
  // The segment whose position is the character's: the pelvis while attached, else the first segment
  // still on the body; nullptr when none is left.
  BalanceHip* BodyCentre() const;
  // Puts the root on the body's centre without moving the body (each frame; the root has no body).
  void KeepRootOnBody();
  const std::vector<Ref<BalanceHip>>& Hips() const { return hips; }
  const std::vector<Ref<BalanceHip>>& GetHips() const { return hips; }
  void SetSprite(std::shared_ptr<engine::Sprite> s) { sprite = std::move(s); }
  std::shared_ptr<engine::Sprite> GetImage() const { return sprite; }

  // ---- Poses and locomotion ----
  void Stand();
  void Sit();
  virtual void Walk();
  void StartWalk();
  void StopWalk();
  void Jump();
  void Flip();
  void ClearAnim();
  void FlipJoints();

  // ---- Engine callbacks ----
  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

  // ==== characters-b section: health, burning, restore and selection ====
  // ---- Health, damage and death ----
  Ref<HealthBar> healthSlider;
  // Lasting damage after lost limbs: 5 per lost segment, never lowered.
  float hipDamageValue = 0;
  RoutineHandle takeHipDamageCoroutine;
  // The destruction 20 s after death with "Disappear"; regeneration cancels it.
  RoutineHandle disappearCoroutine;
  std::vector<Vec2> hipsPositions;
  // Filters by resistance, lowers health, updates the bar and kills at 0 or less.
  void TakeDamage(float damage, ResistanceType resistanceType, DamageType damageType);
  // Once, while alive: limp, settings "Drop" and "Disappear", OnPlayerDied.
  void Die();
  // A limb was lost: 5 more lasting damage; starts the bleed-out once.
  void TakeDamageFromHip();
  // Explosion share: force spread over the segments, as untyped bullet damage.
  void TakeDamageFromHip(float force);
  // These three refuse a dismembered character and cancel a pending disappearance.
  void Regenerate();
  void AddHealh();
  void Revive();
  void Scream();
  void SaveHipPosition();
  void CompareHipPosition();

  // ---- Burning and acid ----
  // The burn queue: one tick per entry; a segment is queued at most once at a time.
  std::vector<Ref<HipCollider>> hipsToBurn;
  // The burn routine.
  RoutineHandle c;
  // Worn clothing objects per slot.
  std::vector<Ref<GameObject>> actualVest, actualShirt, actualPants, actualShoes, actualHelmet, actualAccessories;
  void StartBurnFromHipCollider(HipCollider* hipCollider, bool disolve, float damage);

  // ---- Restore after load, selection and vehicle seats ----
  // Puts an object into a team (lists, badge, team-mate collisions); the action bar fills it in when it
  // wakes, as BottomLeftPanel::SetTeamAction. A restored character rejoins its team through it.
  static inline std::function<void(Team, GameObject*)> SetTeamAction;
  static inline const bool staticsReset_ = ResetOnEngineReset(SetTeamAction);
  bool clickedOnce = false;
  RoutineHandle timerCoroutine;
  // The start-up routine: prepares a new character and replays a restored one's state.
  Routine StartUp();
  // Clears clickedOnce after 0.9 s of real time, unless the timer runs already.
  void StartClickTimer();
  void SitInVehicle(Vehicle* vehicle);
  // The first free vehicle or seat within 10 units of the hand.
  void SitInVehicle();
  void ExitVehicle();
  // Every collider of the character stops colliding with every collider under itemParent.
  void DisableCollisionWithItem(Transform* itemParent);
  void EnableCollision(Transform* itemParent);
  // A segment's tap (the world runs): the second tap within 0.9 s selects the character.
  void SelectFromSegment();
  void OnDisable() override;
  // Tap on the whole-body collider while paused.
  void OnMouseDown() override;

 private:
  Routine StartBurning(bool disolve, float damage);
  Routine TakeHipDamage();
  Routine DisappearAfter(float seconds);
  Routine ClickTimer();
  // The first tap arms the double tap; the second one (true) disarms it.
  bool SecondTap();
  void ShowHealth(float current, float max, Color color);

 public:
  template <class V> void Visit(V& v) {
    v("team", team);
    v("resistanceType", resistanceType);
    v("InVehicle", InVehicle);
    v("greenTeam", greenTeam);
    v("yellowTeam", yellowTeam);
    v("redTeam", redTeam);
    v("rightHandIk", rightHandIk);
    v("leftHandIk", leftHandIk);
    v("rightFootCollider", rightFootCollider);
    v("leftFootCollider", leftFootCollider);
    v("hand", hand);
    v("damageForce", damageForce);
    v("damageForceBullet", damageForceBullet);
    v("actualWeapon", actualWeapon);
    v("actualWeaponRigidbody", actualWeaponRigidbody);
    v("hips", hips);
    v("jointsToFlip", jointsToFlip);
    v("head", head);
    v("headLimits", headLimits);
    v("leftHighLeg", leftHighLeg);
    v("rightHighLeg", rightHighLeg);
    v("highLegLimits", highLegLimits);
    v("leftMiddleLeg", leftMiddleLeg);
    v("rightMiddleLeg", rightMiddleLeg);
    v("middleLegLimits", middleLegLimits);
    v("leftFoot", leftFoot);
    v("rightFoot", rightFoot);
    v("leftHandHigh", leftHandHigh);
    v("rightHandHigh", rightHandHigh);
    v("highHandLimits", highHandLimits);
    v("leftHandLow", leftHandLow);
    v("rightHandLow", rightHandLow);
    v("lowHandLimits1", lowHandLimits1);
    v("lowHandLimits2", lowHandLimits2);
    v("bodyHigh", bodyHigh);
    v("highBodyLimits", highBodyLimits);
    v("bodyMiddle", bodyMiddle);
    v("middleBodyLimits", middleBodyLimits);
    v("bodyLow", bodyLow);
    v("sprite", sprite);
    v("commonCollider", commonCollider);
    v("hpParticle", hpParticle);
    v("monsterIdleSound", monsterIdleSound);
    v("isSitting", isSitting);
    v("isAiming", isAiming);
    v("isWalking", isWalking);
    v("isStanding", isStanding);
    v("isAutoAttack", isAutoAttack);
    v("isAutoAttackMelee", isAutoAttackMelee);
    v("AutoAttackRange", AutoAttackRange);
    v("isDismembered", isDismembered);
    v("isMonster", isMonster);
    v("isToiletMonster", isToiletMonster);
    v("isAlive", isAlive);
    v("isImmortal", isImmortal);
    v("health", health);
    v("jumpForce", jumpForce);
    v("monsterWeapon", monsterWeapon);
    v("isFlipped", isFlipped);
    v("_defaultMassList", _defaultMassList);
    v("_defaultBreakForce", _defaultBreakForce);
    v("_defaultHealth", _defaultHealth);
    v("maxHealth", maxHealth);
    v("velocityPlayAudioPlayer", velocityPlayAudioPlayer);
    v("playerImage", playerImage);
    v("height", height);
    v("magicClothes", magicClothes);
    v("fireResistance", fireResistance);
    v("laserResistance", laserResistance);
    v("friendList", friendList);
  }

  // ==== holding: hand-held items, auto-attack and arm aiming ====
  // Reach of Take round the hand, and of a grenade's search for an enemy.
  static constexpr float kTakeRadius = 5;
  static constexpr float kGrenadeSearchRadius = 70;
  static constexpr float kGrenadeFuseSeconds = 4;
  // A held flame thrower burns only while the target's root is nearer than this.
  static constexpr float kFlameAttackReach = 9;
  // Added to a knife's blade length for the reach of an auto-attack swing.
  static constexpr float kMeleeReachMargin = 1.1f;
  // Seconds a character's collider list for its shots is kept before it is gathered again.
  static constexpr float kCollidersRefreshSeconds = 0.4f;
  // Colliders of a team's members, and team mates' collisions switched off; the scene registry fills
  // both in when it wakes (empty without one).
  static inline std::function<std::vector<Ref<Collider2D>>(Team)> TeamColliders;
  static inline std::function<void(Team)> DisableTeamCollisions;
  RoutineHandle activateWeaponCoroutine;

  // First free item on the layer "Weapon" within kTakeRadius of the hand; nothing while dead or holding.
  void Take();
  void Drop();
  // Drop, when something is held.
  void DropWeapon();
  // Throws the held item forward (grenade throw).
  void DropWithDistance(float distance);
  // Puts the object in the hand without a joint (melee prototypes).
  void AttachMeleeWeapon(GameObject* weapon);
  // The held weapon's Fire, while alive.
  void Fire();
  // One use of the held item: a grenade thrown at an enemy, a knife swing, a gun shot; a monster's own
  // weapon for a 3 s burst.
  void ActivateWeapon();
  // The colliders a shot of this character passes through: its own (setting "CanHoortMe") and its
  // team's, gathered at most every kCollidersRefreshSeconds. A copy: guns empty theirs after a shot.
  std::vector<Ref<Collider2D>> GetColliderdsToIgnore();
  // Toggles isAiming and writes the fixed aiming pose of the held item.
  void Aim();
  void OnGripped(Grabbing* grabbing);
  void OnDrop();
  void OnPickWeapon();
  void OnDropWeapon();
  void ResetHandBalance();
  void ActivatePistolIk();
  void DeactivatePistolIk();
  void ResetIkPosition();
  // The held item as T, or nullptr.
  template <class T> T* Held() const { return actualWeapon ? actualWeapon->GetComponent<T>() : nullptr; }

  // Toggles auto-attack: the routine looks for the nearest enemy in AutoAttackRange and uses the held
  // item on it; the arms aim while a target is set.
  void AutoAttack();
  void FindTarget();
  // The target rides with this character (same built-vehicle group): keeps friendList current.
  bool IsInMyCar(Player* target);
  bool IsMyTeam(const Player* target) const;
  // Throws the held explosive at the first enemy within kGrenadeSearchRadius, else activates and drops it.
  void DropGranade();
  void MeleeAttack();
  void MeleeAutoAttack();

 private:
  Routine ActivateWeaponRoutine();
  Routine AutoAttackRoutine();
  Routine StartMeleeAttack();
  Routine StartMeleeAutoAttack();
  Routine StartDropGranadeAttack(float distance);
  // Enemy test: alive and not of this character's (non-None) team.
  bool IsEnemy(const Player* candidate) const;
  struct TargetHit {
    Player* player;
    Vec2 point;
  };
  // Characters whose colliders overlap the circle round the root, in the query's order, own ones skipped.
  std::vector<TargetHit> SearchSurroundings(float radius) const;
  // Turns round when the target stands behind.
  void Face(const Player* target);
  float DistanceTo(const Player* other) const;
  // The arm hinges' limits on or off.
  void SetArmLimits(bool on, bool leftArm) const;
  void SetPivotRotation(float degrees) const;
  void SetIkActive(bool active) const;
  Grabbing* Hands() const;

  Routine RestoreBalance();
  Routine StartWalking();
  // Limit switch of a named segment's first hinge (skipped when it or its hinge is missing).
  static void SetLimitsOn(BalanceHip* hip, bool on);
  static void SetRest(BalanceHip* hip, float angle);
  bool defaultsRecorded_ = false;
  // KeepRootOnBody's scratch list of the children's world positions.
  std::vector<Vec3> childPositions_;
  // Whether the segments' colliders were last switched for a running world (none yet: -1).
  int8_t collidersRunning_ = -1;
};

}  // namespace game
