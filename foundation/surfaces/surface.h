// Surface: the surface tag of its object; answers a bullet's "Shot" with its sound and an impact.
#pragma once
#include <string>

#include "foundation/damage/shot.h"
#include "foundation/game_namespace.h"
#include "platform/core/component.h"

namespace game {

class Surface : public Behaviour {
  ENGINE_MESSAGES(Surface, Behaviour, MessageHandler(kShotMessage, &Surface::Shot))

 public:
  std::string Tag;

  void Shot(const game::Shot& shot);

  template <class V> void Visit(V& v) { v("Tag", Tag); }
};

}  // namespace game
