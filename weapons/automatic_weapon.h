// AutomaticWeapon: a firearm whose Fire is one rate-limited shot like any firearm shot. The action bar
// fires it directly; a built vehicle turns its auto-aim off when the vehicle changes.
#pragma once
#include "weapons/gunshot_weapon.h"

namespace game {

class AutomaticWeapon : public GunshotWeapon {
 public:
  void Fire() override { FireOnce(); }

  template <class V> void Visit(V& v) { GunshotWeapon::Visit(v); }
};

}  // namespace game
