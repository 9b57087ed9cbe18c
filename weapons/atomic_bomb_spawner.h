// AtomicBombSpawner: the atomic-bomb tool of the effects panel. While the pointer is held it follows
// it and shows the landing marker on the landing line (height -30); releasing the pointer over the
// world drops one bomb from 80 units above. A second finger cancels the drop. Creating the tool
// releases the effect buttons, so one press of the button drops one bomb.
#pragma once
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "weapons/weapon.h"

namespace game {

class AtomicBombSpawner : public Weapon {
 public:
  static constexpr float kDropHeight = 80;

  // A template carrying an AtomicBomb.
  Ref<GameObject> bomb;
  Ref<Transform> targetHitPointSprite;
  // The marker position of the last frame: (pointer x, -30, tool z).
  Vec3 pos;
  Ref<Camera> _camera;
  bool canSpawnBomb = true;

  void Awake() override;
  void Update() override;

  template <class V> void Visit(V& v) {
    Weapon::Visit(v);
    v("bomb", bomb);
    v("targetHitPointSprite", targetHitPointSprite);
  }

 private:
  // The bomb above the tool; the tool is destroyed either way.
  void Drop();
};

}  // namespace game
