// ExplodedBarellPart: the pieces of a burst barrel. Four seconds after they are shown, every piece
// with a DestroyEntity is switched off (leaving its pooled effect) and the pieces are removed.
#pragma once
#include "foundation/game_namespace.h"
#include "platform/core/component.h"
#include "platform/core/routine.h"

namespace game {

class ExplodedBarellPart : public Behaviour {
 public:
  static constexpr float kLifeSeconds = 4;

  void OnEnable() override;

  template <class V> void Visit(V&) {}

 private:
  Routine Vanish();
};

}  // namespace game
