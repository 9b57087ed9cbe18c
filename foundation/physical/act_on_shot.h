// Runs its actions with the shot when a strong enough shot hits (with a chance).
#pragma once
#include "foundation/damage/shot.h"
#include "foundation/game_namespace.h"
#include "platform/core/component.h"
#include "platform/core/event.h"

namespace game {

class ActOnShot : public Behaviour {
  ENGINE_MESSAGES(ActOnShot, Behaviour, MessageHandler(kShotMessage, &ActOnShot::OnShot))

 public:
  float ShotDamageThreshold = 0;
  float CartridgeDamageThreshold = 0;
  float Chance = 1;
  Event<const Shot&> Actions;

  void OnShot(const Shot& shot);

  template <class V> void Visit(V& v) {
    v("ShotDamageThreshold", ShotDamageThreshold);
    v("CartridgeDamageThreshold", CartridgeDamageThreshold);
    v("Chance", Chance);
  }
};

}  // namespace game
