// WeaponAimTarget: marks a collider as part of a character; auto-attack recognises targets by it.
#pragma once
#include "foundation/game_namespace.h"
#include "platform/core/component.h"

namespace game {

class Player;

class WeaponAimTarget : public Behaviour {
 public:
  // The character the collider belongs to (may be empty).
  Ref<game::Player> Player;

  template <class V> void Visit(V& v) { v("Player", Player); }
};

}  // namespace game
