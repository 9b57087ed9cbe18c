/*
 * When the object starts, its press events are tied to the gun beside it; if either component is
 * absent, nothing is tied.
 */
#include "editing/gun_selection_binding.h"

#include "editing/selectable_item.h"
#include "platform/serial/type_registry.h"
#include "weapons/gunshot_weapon.h"

namespace game {

ENGINE_REGISTER_COMPONENT(GunSelectionBinding);

void GunSelectionBinding::Start() {
  auto* item = GetComponent<SelectableItem>();
  auto* gun = GetComponent<GunshotWeapon>();
  if (!item || !gun) return;
  // The gun is held through a Ref and checked at each press.
  item->OnPressActive.Add([gun = Ref<GunshotWeapon>(gun)] {
    if (GunshotWeapon* g = gun.Get()) g->Fire();
  });
  item->OnPressAutoAttack.Add([gun = Ref<GunshotWeapon>(gun)] {
    if (GunshotWeapon* g = gun.Get()) g->AutoAim();
  });
}

}  // namespace game
