// Acid: marks the object of an acid pool; acid sprays remove such objects. A body segment entering its
// trigger starts taking acid.
#pragma once
#include "foundation/game_namespace.h"
#include "platform/core/component.h"

namespace game {

class Acid : public Behaviour {
 public:
  void OnTriggerEnter2D(Collider2D* other) override;

  template <class V> void Visit(V&) {}
};

}  // namespace game
