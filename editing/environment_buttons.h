// EnvironmentButtons: a world-space button; clicking its child "Button" plays this object's animation.
#pragma once
#include "foundation/game_namespace.h"
#include "platform/core/component.h"

namespace game {

class EnvironmentButtons : public Behaviour {
 public:
  void Awake() override;

  template <class V> void Visit(V&) {}
};

}  // namespace game
