// Fills in the hooks through which characters and weapons reach the editing layer: team colliders and
// team collisions for a character's shots and grips, the double-press selection of a weapon, and the
// end of a picked-up gun's auto-attack switch.
#pragma once

namespace game {

class SceneObjectsContainer;

struct HoldingHooks {
  static void Install(SceneObjectsContainer* registry);
  // Clears the hooks installed for the registry.
  static void Remove(const SceneObjectsContainer* registry);
};

}  // namespace game
