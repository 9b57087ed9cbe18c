// Leaves a pooled effect (scaled to 3) where its object is disabled or destroyed, except while a scene
// unloads.
#pragma once
#include "foundation/game_namespace.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace game {

class DestroyEntity : public Behaviour {
 public:
  Ref<GameObject> onDestroyEffect;

  void OnDisable() override;

  template <class V> void Visit(V& v) { v("onDestroyEffect", onDestroyEffect); }
};

}  // namespace game
