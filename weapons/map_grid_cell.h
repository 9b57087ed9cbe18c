// Cell: marks an object as one cell of a map grid (see MapGrid). It has no fields.
#pragma once
#include "foundation/game_namespace.h"
#include "platform/core/component.h"

namespace game {

class Cell : public Component {
 public:
  template <class V> void Visit(V&) {}
};

}  // namespace game
