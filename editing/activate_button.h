// A scene button that hands the melee weapons lying near a character to that character.
#pragma once
#include <vector>

#include "foundation/game_namespace.h"
#include "platform/core/component.h"
#include "platform/physics/collider2d.h"

namespace game {

class Player;

class ActivateButton : public Behaviour {
 public:
  static constexpr float kReach = 100;

  Ref<Player> actualCharacter;

  // Takes a character of the scene into actualCharacter and puts every object with a collider tagged
  // "MeleeWeapon" within kReach of it into the character's hand; returns those colliders (empty when the
  // scene has no character).
  std::vector<Collider2D*> ActivateWeapon();

  template <class V> void Visit(V& v) { v("actualCharacter", actualCharacter); }
};

}  // namespace game
