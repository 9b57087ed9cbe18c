// Pistol: a firearm whose bullets keep at least half their damage however long they fly.
#pragma once
#include "weapons/gunshot_weapon.h"

namespace game {

class Pistol : public GunshotWeapon {
 public:
  template <class V> void Visit(V& v) { GunshotWeapon::Visit(v); }
};

}  // namespace game
