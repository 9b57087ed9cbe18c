// PlayerIgnoreCollision: keeps the colliders of its hierarchy from colliding with each other: when it
// is enabled, and again after every hole of a ground script below it (whose outline is then new).
#pragma once
#include <vector>

#include "foundation/game_namespace.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "weapons/ground_script.h"

namespace game {

class PlayerIgnoreCollision : public Behaviour {
 public:
  std::vector<Ref<GroundScript>> groundScripts;  // found below the object when it is created

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  // Every pair of active colliders on the object and below it ignores each other.
  void IgnoreCollision();

  template <class V> void Visit(V&) {}
};

}  // namespace game
