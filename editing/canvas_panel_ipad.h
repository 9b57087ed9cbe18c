// Gives a canvas its own width-or-height match on tablets ("iPad" models).
#pragma once
#include "foundation/game_namespace.h"
#include "platform/core/component.h"

namespace game {

class CanvasPanelIpad : public Behaviour {
 public:
  float matchValue = 0.5f;
  void Awake() override;
  template <class V> void Visit(V& v) { v("matchValue", matchValue); }
};

}  // namespace game
