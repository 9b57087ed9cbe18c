// InputSystemWarning: a marker component for scene data; it has no behaviour.
#pragma once
#include "foundation/game_namespace.h"
#include "platform/core/component.h"

namespace game {

class InputSystemWarning : public Behaviour {
 public:
  template <class V> void Visit(V&) {}
};

}  // namespace game
