// Leaves a hole mask where a bullet hits the object.
#pragma once
#include "foundation/game_namespace.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace game {

class Destructible : public Behaviour {
 public:
  Ref<GameObject> spriteMask;

  void OnCollisionEnter2D(const Collision2D& collision) override;

  template <class V> void Visit(V& v) { v("spriteMask", spriteMask); }
};

}  // namespace game
