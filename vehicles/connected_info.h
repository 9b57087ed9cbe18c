// ConnectedInfo: one connection of a vehicle part: its connection point and the part it joins.
#pragma once
#include "foundation/game_namespace.h"
#include "platform/core/transform.h"

namespace game {

struct ConnectedInfo {
  Ref<Transform> point;
  Ref<Transform> mainTransfrom;

  template <class V> void Visit(V& v) {
    v("point", point);
    v("mainTransfrom", mainTransfrom);
  }
};

}  // namespace game
