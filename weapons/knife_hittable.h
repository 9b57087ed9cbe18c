// KnifeHittable: marks a collider's object as one the chainsaw blade cuts.
#pragma once
#include "foundation/game_namespace.h"
#include "platform/core/component.h"

namespace game {

class KnifeHittable : public Behaviour {
 public:
  template <class V> void Visit(V&) {}
};

}  // namespace game
