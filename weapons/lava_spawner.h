// LavaSpawner: a plain lava pourer. While the primary pointer button is held it pours 100 lava drops a
// second of game time at the pointer, taking them from the liquid pool like the drop spawner, so its
// drops are bounded by the pool, cleared with the others and saved with the slot. Owed time is capped
// and cleared when the press ends. It does not test for the user interface.
#pragma once
#include "platform/render/camera.h"
#include "weapons/weapon.h"

namespace game {

class LavaSpawner : public Weapon {
 public:
  // Game seconds per drop.
  static constexpr float kDropInterval = 0.01f;

  float cooldown = 0;
  Ref<Camera> mainCamera;

  // Takes the main camera (in place of the weapon's own setup).
  void Start() override;
  void Update() override;

  template <class V> void Visit(V& v) {
    Weapon::Visit(v);
    v("cooldown", cooldown);
  }
};

}  // namespace game
