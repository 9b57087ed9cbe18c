// Runs its actions when a contact's average impulse exceeds the threshold (with a dispatch chance): the
// listeners of Actions, then the template's saved bindings (a message by name to a target object).
#pragma once
#include <vector>

#include "foundation/game_namespace.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/physics/collision2d.h"
#include "platform/ui/button.h"

namespace game {

class ActOnCollide : public Behaviour {
 public:
  float ImpactForceThreshold = 0;
  float DispatchChance = 1;
  // The collider to watch; any of the object's when missing.
  Ref<Collider2D> Collider;
  Event<> Actions;
  std::vector<UiCall> ActionCalls;

  void OnCollisionEnter2D(const Collision2D& collision) override;

  template <class V> void Visit(V& v) {
    v("ImpactForceThreshold", ImpactForceThreshold);
    v("DispatchChance", DispatchChance);
    v("Collider", Collider);
    v("ActionCalls", ActionCalls);
  }

 private:
  // Shared by every instance; valid only inside one contact handler.
  static std::vector<ContactPoint2D> buffer;
};

}  // namespace game
