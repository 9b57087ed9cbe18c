// GameEntity: base of the damageable objects that are not characters (blocks, vehicle parts, weapons).
// Health falls by damage type through a resistance per type; "Flame" objects set it burning, acid
// dissolves it; both looks are driven through float parameters of the entity's own material.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "foundation/damage/damage_type.h"
#include "foundation/game_namespace.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/render/sprite_renderer.h"

namespace game {

class GameEntity : public Behaviour {
 public:
  float health = 100;
  float maxHealth = 0;
  int fireResistence = 0;
  int laserResistence = 0;
  int bulletResistence = 0;
  int explosionResistence = 0;
  Ref<AudioSource> burnAudioSource;
  Ref<AudioSource> acidAudioSource;
  // Raised once, when health first reaches 0 or less.
  Event<> onDie;
  bool isFireProof = false;
  bool isAcidProof = false;
  Ref<GameObject> flameContainer;
  Ref<SpriteRenderer> materialObject;
  std::shared_ptr<Material> material;
  bool isBurning = false;
  // Material parameter names of the burn and acid looks.
  std::string fadePropertyID, recolorPropertyID, disolvePropertyID, addColorID;
  float fadeValue = 0;
  // The one burning, cooling or acid routine that runs.
  RoutineHandle c;
  int i = 0;
  std::vector<Ref<GameObject>> flames;
  bool doubleTap = false;
  float burnDuration = 3;
  float burnTimer = 0;

  void Update() override;
  virtual void TakeDamage(DamageType damageType, float damage);
  void OnCollisionEnter2D(const Collision2D& collision) override;
  void OnTriggerEnter2D(Collider2D* other) override;
  void OnTriggerStay2D(Collider2D* other) override;
  void Start() override;
  void OnParticleCollision(GameObject* other) override;
  void OnTriggerExit2D(Collider2D* other) override;
  void OnCollisionStay2D(const Collision2D& collision) override;

  // The part of damage a resistance value lets through: resistence / 100 × damage.
  static float CalculateResistence(float resistence, float damage);
  // The resistance (0..100) to a damage type.
  int ResistenceTo(DamageType damageType) const;
  // Starts burning, or restarts the burn time of a running fire. The argument has no effect.
  void Ignite(bool disolve = false);
  void StartAcid();
  // Ends burning and cools down when no routine runs.
  void Extinguish();
  // True once onDie was raised.
  bool IsDead() const { return died_; }

  template <class V> void Visit(V& v) {
    v("health", health);
    v("maxHealth", maxHealth);
    v("fireResistence", fireResistence);
    v("laserResistence", laserResistence);
    v("bulletResistence", bulletResistence);
    v("explosionResistence", explosionResistence);
    v("burnAudioSource", burnAudioSource);
    v("acidAudioSource", acidAudioSource);
    v("isFireProof", isFireProof);
    v("isAcidProof", isAcidProof);
    v("flameContainer", flameContainer);
    v("materialObject", materialObject);
    v("burnDuration", burnDuration);
  }

 private:
  Routine Burning();
  Routine Cooling();
  Routine Acid();
  bool RoutineRuns() const;
  void LogMissingMaterial() const;
  // Writes fadeValue to the poison and recolour fades.
  void ShowFade();
  // Lowers the dissolve fade by one step, clamped to 0..1; returns the new value.
  float LowerDissolve();
  void SetFlamesActive(bool active);
  bool died_ = false;
};

}  // namespace game
