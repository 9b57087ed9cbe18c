// Knife: a blade weapon. It hurts a body segment it lodges in (message "Lodged" from the stabbing
// component), sends "OnHitWithKnife" to a body it strikes fast, and can be flung.
#pragma once
#include <memory>

#include "foundation/stabbing/stabbing.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/message.h"
#include "platform/core/routine.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/sprite.h"
#include "weapons/weapon.h"

namespace game {

class Knife : public Weapon {
  ENGINE_MESSAGES(Knife, Weapon, MessageHandler(kLodgedMessage, &Knife::Lodged))

 public:
  // Speed of the knife's own body above which a contact counts as a strike.
  static constexpr float kStrikeSpeed = 5;

  // Radius around the knife in which ActiveKnife looks for a target, and the power it throws with.
  static constexpr float kTargetRadius = 10;
  static constexpr float kTargetThrowPower = 50;

  Ref<AudioSource> audioSource;  // the knife's own sound source
  float attackRate = 0;          // seconds the holder waits after an auto-attack swing
  float bladeLength = 0;         // units, for the holder's reach test
  // The object carrying the friction, fixed and slider joints of a stab.
  Ref<GameObject> jointPrefab;
  bool inHand = false;  // held by a character
  int32_t damage = 20;
  bool dieEffect = false;
  bool immortalEffect = false;
  bool addHealthEffect = false;
  bool regeneratelEffect = false;
  bool detached = false;  // the knife has come off and can no longer be thrown
  std::shared_ptr<Sprite> weaponSprite;
  bool isUsed = false;  // a one-shot blade already spent
  // The template's damage; a held knife deals half of it. Negative until the knife wakes.
  int32_t baseDamage = -1;

  // Taken in a character's hand: the character holds it and it deals half its base damage.
  void OnTaken(game::Player* holder);
  // Let go of: full base damage, the stab's slider joint breakable again, drawn behind bodies.
  void OnDropped();
  // Landed after a throw: as OnDropped, with the stab joints switched back on.
  void OnThrown();

  // Points the knife along direction (a unit vector), keeps it from spinning for 0.25 s of game time,
  // releases a drag's target joint on it and adds the impulse direction * power. Nothing once detached.
  void ThrowKnife(float power, Vec2 direction);

  // Throws the knife at the first aim target found within kTargetRadius; nothing without one.
  void ActiveKnife();

  // Damages the body segment the knife lodged in (full damage and bleeding in soft flesh, 30 % in
  // hard), unless the segment belongs to the character holding the knife or the knife is used up.
  virtual void Lodged(const Stabbing& stab);

  void Awake() override;
  // A strike faster than kStrikeSpeed sends "OnHitWithKnife" to the struck body's object.
  void OnCollisionEnter2D(const Collision2D& collision) override;

  template <class V> void Visit(V& v) {
    Weapon::Visit(v);
    v("audioSource", audioSource);
    v("attackRate", attackRate);
    v("bladeLength", bladeLength);
    v("jointPrefab", jointPrefab);
    v("inHand", inHand);
    v("damage", damage);
    v("dieEffect", dieEffect);
    v("immortalEffect", immortalEffect);
    v("addHealthEffect", addHealthEffect);
    v("regeneratelEffect", regeneratelEffect);
    v("detached", detached);
    v("weaponSprite", weaponSprite);
    v("isUsed", isUsed);
    v("baseDamage", baseDamage);
  }

 private:
  Routine DisableRotation();
  // Sorting order of the first sprite under the knife.
  void SetSortingOrder(int order);
  Rigidbody2D* Body();

  Ref<Rigidbody2D> rb;
};

}  // namespace game
