// GunSelectionBinding: wires a firearm's own selection buttons until templates bind them in data: the
// action bar's active button fires the gun, its auto-attack button toggles the gun's auto-aim.
#pragma once
#include "foundation/game_namespace.h"
#include "platform/core/component.h"

namespace game {

class GunSelectionBinding : public Behaviour {
 public:
  void Start() override;

  template <class V>
  void Visit(V&) {}
};

}  // namespace game
