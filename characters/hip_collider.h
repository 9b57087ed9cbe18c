// HipCollider: the surface state of a body segment. Catches fire, takes acid, dissolves after death and
// glitches; spreads fire and acid to its neighbours. Looks are named float parameters of the segment's
// material; harm goes to the character. A character's segments burn through the character's own queue
// (Player::StartBurnFromHipCollider); a segment without one runs its own burn routine.
#pragma once
#include <memory>
#include <vector>

#include "foundation/game_namespace.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/physics/collider2d.h"
#include "platform/render/material.h"

namespace game {

class Player;
class BalanceHip;

class HipCollider : public Behaviour {
 public:
  static constexpr Color kBurnColor{3.8867922f, 1.5236402f, 0, 0};
  static constexpr Color kAcidColor{2.13337f, 5.0912633f, 0, 0};

  // Burning shows only as "_AddColorFade" (no flames, sound or dissolve); the damage still applies.
  bool isFireProof = false;
  // Acid shows only as "_AddColorFade" and does not raise fadeValue; the damage still applies.
  bool isAcidProof = false;
  // Multiplier of each acid tick (fade, dissolve and damage); larger is faster.
  float acidResistance = 1;
  Ref<Collider2D> _colliders;
  // Its children are the flame objects.
  Ref<GameObject> flameContainer;
  // The bone picture shown when the flesh dissolves.
  Ref<GameObject> boneSprite;
  // The flesh material (first child sprite renderer's, taken 0.8 s after start or when first needed).
  std::shared_ptr<Material> material;
  std::shared_ptr<Material> boneMaterial;
  Ref<Player> player;
  Ref<BalanceHip> balanceHip;
  bool inContact = false;
  bool isBurning = false;
  // From the start of an acid routine to the end of its tick.
  bool isAciding = false;
  // Damage look 0..1 shared by fire and acid.
  float fadeValue = 0;
  // The segment's one running routine (own burn, cool-down, acid or dissolve).
  RoutineHandle c;
  // Next flame object to show.
  int i = 0;
  std::vector<Ref<GameObject>> flames;
  // Neighbouring segments that fire and acid spread to.
  std::vector<Ref<HipCollider>> nextHipsTourn;
  Ref<AudioSource> burnAudioSource, acidAudioSource;
  Ref<GameObject> selectedImage;
  Ref<GameObject> particleSystem;
  // Seconds of burning after the last ignition.
  float burnDuration = 5;
  float extinguishDelay = 2;
  float burnTimer = 0;

  GameObject* SelectedImage() const { return selectedImage.Get(); }

  // Sets the segment on fire; disolve burns it away. Nothing while inactive or before its material.
  void Ignite(bool disolve);
  // Ends burning and starts the cool-down unless a routine runs.
  void Extinguish();
  // Starts an acid tick unless a routine runs.
  void StartAcid();
  // Flesh, then bones fade out; the character is destroyed at the end. Once, unless a routine runs.
  void Disolve();
  // Stops a running dissolve and restores the flesh and bone alpha (regeneration).
  void CancelDisolve();
  void Glitch();
  void StopGlitch();
  // Takes the flesh material if it is not taken yet.
  void EnsureMaterial();

  // One burn tick for this segment (shared by the character's queue and the own routine): flames,
  // sound, fade, look; with a character its clothes and damage; then spreads to the neighbours.
  // clearOwnHandle clears c before spreading (the own routine).
  void BurnTick(Player* character, float damage, bool clearOwnHandle);
  // Hides the segment: deactivates its BalanceHip's object.
  void HideSegment();

  void Awake() override;
  void Start() override;
  // Counts the burn down; ticks only while burning.
  void Update() override;
  // Joint breaks reach enabled components only: a limp or dead segment (its BalanceHip switched off)
  // still comes off the body through here.
  void OnJointBreak2D(Joint2D* joint) override;

  template <class V> void Visit(V& v) {
    v("isFireProof", isFireProof);
    v("isAcidProof", isAcidProof);
    v("acidResistance", acidResistance);
    v("flameContainer", flameContainer);
    v("boneSprite", boneSprite);
    v("player", player);
    v("balanceHip", balanceHip);
    v("fadeValue", fadeValue);
    v("nextHipsTourn", nextHipsTourn);
    v("burnAudioSource", burnAudioSource);
    v("acidAudioSource", acidAudioSource);
    v("selectedImage", selectedImage);
    v("particleSystem", particleSystem);
    v("burnDuration", burnDuration);
    v("extinguishDelay", extinguishDelay);
  }

 private:
  Routine StartUpRoutine();
  Routine OwnBurn(bool disolve, float damage);
  Routine CoolDown();
  Routine AcidTick();
  Routine Dissolving();
  void SetLook(const char* property, float value) const;
  float GetLook(const char* property) const;
  // Start of the loop sound at volume fadeValue (a missing source is skipped).
  void PlayLoop(AudioSource* source) const;
  bool dissolving_ = false;
};

// The worn clothes of a character take a burn or acid tick's look.
void ApplyClothesLook(Player* character, float fade, float dissolve);

}  // namespace game
