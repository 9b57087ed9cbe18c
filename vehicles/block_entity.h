// BlockEntity: a building block, a damageable entity. Damage that takes its health to 0 breaks it up:
// the debris holder is let loose (pushed apart by an explosion's force) and a break sound plays.
#pragma once
#include <memory>
#include <vector>

#include "foundation/damage/game_entity.h"
#include "platform/audio/audio_clip.h"

namespace game {

class BlockEntity : public GameEntity {
 public:
  // Seconds the loose debris lasts, and the push per unit of force on each piece.
  static constexpr float kDebrisLifetime = 7;
  static constexpr float kDebrisPush = 200;

  // Cleared on every block spawned from the catalogue.
  bool isClone = false;
  // Set once the block has broken up.
  bool destroyed = false;
  // Clips of a break-up; one is picked at random each time.
  std::vector<std::shared_ptr<AudioClip>> onBreakSounds;
  // An inactive child holding the debris pieces, each with a body.
  Ref<Transform> destroyedObjects;

  // Loses the resisted part, as every entity does, and breaks up at 0 health (its debris thrown by the
  // damage for an explosion).
  void TakeDamage(DamageType damageType, float damage) override;
  // Breaks the block once: it vanishes at once, its debris is thrown out from its centre by
  // force × kDebrisPush, and it is removed 0.1 s later.
  void Destroy(float force);
  // Breaks the block once without throwing the debris; the block stays visible for its last 0.1 s.
  void Destroy();

  void Start() override;

  template <class V> void Visit(V& v) {
    GameEntity::Visit(v);
    v("isClone", isClone);
    v("onBreakSounds", onBreakSounds);
    v("destroyedObjects", destroyedObjects);
  }

 private:
  // Lets the debris loose where it stands; returns the holder, or null without one.
  Transform* ReleaseDebris();
  void PlayBreakSound();
};

}  // namespace game
