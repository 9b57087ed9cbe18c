// Ruberoid: the component of every ruberoid drop, a sticky liquid that sets where it lands. The drop
// spawner takes its body away on its first landing; a drop set on the ground is listed in the pool's
// active ruberoid list until it is switched off.
#pragma once
#include "foundation/game_namespace.h"
#include "platform/core/component.h"
#include "platform/physics/rigidbody2d.h"

namespace game {

class Ruberoid : public Behaviour {
 public:
  Ref<Rigidbody2D> rb;

  // Takes the drop's body away for good (when it still has one), so that it rests as a fixed collider
  // on what it is parented to.
  static void SetInPlace(GameObject* drop);

  void OnDisable() override;

  template <class V> void Visit(V& v) { v("rb", rb); }
};

}  // namespace game
