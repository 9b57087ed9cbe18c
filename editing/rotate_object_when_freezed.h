// RotateObjectWhenFreezed: straightens a held body that is frozen (or held while paused) when a
// second finger touches the screen.
#pragma once
#include "editing/drag_custom.h"
#include "foundation/game_namespace.h"
#include "platform/core/component.h"

namespace game {

class RotateObjectWhenFreezed : public Behaviour {
 public:
  Ref<DragCustom> dragCustom;
  // Where the second finger went down.
  Vec2 dragStartPosition;

  void FixedUpdate() override;

  template <class V> void Visit(V& v) { v("dragCustom", dragCustom); }
};

}  // namespace game
