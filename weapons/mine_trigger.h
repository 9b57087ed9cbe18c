// MineTrigger: the trigger area of a mine. A body other than the mine's own entering it sets the
// mine's explosive off at once; a collider without a body does not.
#pragma once
#include "foundation/game_namespace.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace game {

class Explosive;

class MineTrigger : public Behaviour {
 public:
  Ref<Explosive> _explosive;

  void OnTriggerEnter2D(Collider2D* other) override;

  template <class V> void Visit(V& v) { v("_explosive", _explosive); }
};

}  // namespace game
