// WaterDrop: a marker on the water drop template holding two layer numbers; it has no behaviour.
#pragma once
#include <cstdint>

#include "foundation/game_namespace.h"
#include "platform/core/component.h"

namespace game {

class WaterDrop : public Behaviour {
 public:
  int32_t layerInceput = 7;
  int32_t layerSfarsit = 9;

  template <class V> void Visit(V& v) {
    v("layerInceput", layerInceput);
    v("layerSfarsit", layerSfarsit);
  }
};

}  // namespace game
