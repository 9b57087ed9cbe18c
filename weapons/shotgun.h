// Shotgun: Fire kicks the gun back and fires a spread of pellets, one per entry of bulletsOffset (an
// angle in degrees off the muzzle direction), taken from a pellet pool of its own. Pellets fly with the
// gun's BulletSpeed, BulletDistance and Damage and go back to the pool at contact or range. No rate gate.
#pragma once
#include <vector>

#include "foundation/pools/object_pool_behaviour.h"
#include "weapons/gunshot_weapon.h"

namespace game {

class Shotgun : public GunshotWeapon {
 public:
  static constexpr uint32_t kMaxPellets = 256;
  int bulletCount = 5;
  std::vector<float> bulletsOffset;

  void Start() override;
  void Fire() override;
  // The pellets go with the gun.
  void OnDestroy() override;
  // The pool the pellets come from (made at start; null before).
  ObjectPoolBehaviour* PelletPool() const { return pellets_.Get(); }

  template <class V> void Visit(V& v) {
    GunshotWeapon::Visit(v);
    v("bulletCount", bulletCount);
    v("bulletsOffset", bulletsOffset);
  }

 private:
  Ref<ObjectPoolBehaviour> pellets_;
};

}  // namespace game
