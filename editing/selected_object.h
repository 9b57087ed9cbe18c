// SelectedObject: a marker component that tells when its object is destroyed.
#pragma once
#include "foundation/game_namespace.h"
#include "platform/core/component.h"
#include "platform/core/event.h"

namespace game {

class SelectedObject : public Behaviour {
 public:
  Event<> OnDestroyed;
  void OnDestroy() override { OnDestroyed.Invoke(); }
};

}  // namespace game
