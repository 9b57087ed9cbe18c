// AtomicBomb: the bomb the atomic-bomb tool drops. Its fall marker stays on the landing line while it
// falls; its first hard contact (relative speed 10 or more) sets off one igniting explosion scaled by
// its x scale, the blast and radiation sounds, a camera shake, the explosion effect (20 s), a ground
// mark fading out over 50 s, and clears every liquid of the scene. The bomb is gone 0.05 s later.
// It falls into the scene through the map's ceiling.
#pragma once
#include <memory>

#include "foundation/game_namespace.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace game {

class AtomicBomb : public Behaviour {
 public:
  static constexpr float kMarkerHeight = -30;
  static constexpr float kHardContactSpeed = 10;
  static constexpr float kEffectSeconds = 20;
  static constexpr float kGroundMarkSeconds = 50;
  static constexpr float kBombSeconds = 0.05f;

  Ref<GameObject> explosionEffect;
  float _damage = 200;
  float radius = 50;
  float force = 200;
  std::shared_ptr<AudioClip> explodeClip;
  std::shared_ptr<AudioClip> radiationSound;
  Ref<GameObject> groundEffect;
  // A child of the bomb in the template; detached at the start.
  Ref<GameObject> fallPositionSprite;

  bool Exploded() const { return exploded_; }

  void Start() override;
  void OnCollisionEnter2D(const Collision2D& collision) override;

  template <class V> void Visit(V& v) {
    v("explosionEffect", explosionEffect);
    v("_damage", _damage);
    v("radius", radius);
    v("force", force);
    v("explodeClip", explodeClip);
    v("radiationSound", radiationSound);
    v("groundEffect", groundEffect);
    v("fallPositionSprite", fallPositionSprite);
  }

 private:
  void PassCeiling();
  void Explode(const Collision2D& collision);
  void LeaveGroundMark(const Collider2D* ground, Vec3 at) const;
  // Several contacts of one step may all be hard: the bomb explodes for the first only.
  bool exploded_ = false;
};

}  // namespace game
