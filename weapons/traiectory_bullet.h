// TraiectoryBullet: the ballistic bullet that a creature lobs at a target. Init throws it (at the target,
// or with a fixed push without one) instead of flying it at a set velocity; its contact is the bullet's.
#pragma once
#include <memory>
#include <vector>

#include "platform/render/sprite.h"
#include "weapons/bullet.h"

namespace game {

class TraiectoryBullet : public Bullet {
 public:
  // One is picked at random for each throw.
  std::vector<std::shared_ptr<Sprite>> sprites;
  // Factor of the throw speed.
  float gravity = 13;

  // The straight flight of a plain bullet stays available beside the throw.
  using Bullet::Init;
  // Throws the bullet: at target (may be null) or, without one, with a push towards direction (1 or -1).
  // Ignores every present collider of ignoreColliders (may be null) until it is switched off.
  void Init(Transform* target, int direction, const std::vector<Ref<Collider2D>>* ignoreColliders);
  // sqrt(|P - T|) × gravity from the bullet's position P to the target's T.
  float CalculateThrowForce(const Transform* target) const;
  // Tints the start of the tracer only.
  void SetColor(Color color) override;

  void Update() override;

  template <class V> void Visit(V& v) {
    Bullet::Visit(v);
    v("sprites", sprites);
    v("gravity", gravity);
  }
};

}  // namespace game
