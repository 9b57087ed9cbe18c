// Lava: the component of every water and lava drop of the liquid pool. A drop lists itself in the pool's
// active water or lava list while it is enabled. About half of the lava drops carry a flame for the whole
// scene (rolled when the drop is created, started a few seconds after each activation); a water drop
// that touches a flame puts it out, shows the pool's impact effect where the flame was and vanishes.
#pragma once
#include "foundation/game_namespace.h"
#include "platform/core/component.h"
#include "platform/core/routine.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/particle_system.h"

namespace game {

class Lava : public Behaviour {
 public:
  // Gravity scale of a drop handed out by the pool.
  static constexpr float kGravityScale = 3;

  bool isWater = false;
  Ref<Rigidbody2D> rb;
  Ref<Collider2D> col;
  // The drop's flame, inactive in the template.
  Ref<ParticleSystem> flame;

  // Gravity scale 3 and the collider on: the pool calls it each time it hands the drop out.
  void EnableStartProprierties();
  // Seconds after each activation at which the flame starts; 0 for a drop without a flame.
  float FlameDelay() const { return flameDelay_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerEnter2D(Collider2D* other) override;

  template <class V> void Visit(V& v) {
    v("isWater", isWater);
    v("rb", rb);
    v("col", col);
    v("flame", flame);
  }

 private:
  Routine StartFlame();
  float flameDelay_ = 0;
};

}  // namespace game
