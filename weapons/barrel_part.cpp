/*
 * Starts a timed removal each time the object is enabled. After the wait in game time, inactive
 * pieces are included in the switch-off, which comes before the whole is destroyed.
 */
#include "weapons/barrel_part.h"

#include "foundation/pools/destroy_entity.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/serial/type_registry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ExplodedBarellPart);

void ExplodedBarellPart::OnEnable() { StartRoutine(Vanish()); }

Routine ExplodedBarellPart::Vanish() {
  co_await WaitForSeconds(kLifeSeconds);
  for (DestroyEntity* piece : GetComponentsInChildren<DestroyEntity>(true)) piece->gameObject()->SetActive(false);
  engine::Destroy(gameObject());
}

}  // namespace game
