// FootOnGround: the trigger sensor of one foot. A character goes limp when both feet have lost the
// ground and starts recovering when a foot touches anything that is not its own body.
#pragma once
#include <vector>

#include "foundation/game_namespace.h"
#include "platform/core/component.h"
#include "platform/physics/collider2d.h"

namespace game {

class Player;

class FootOnGround : public Behaviour {
 public:
  Ref<game::Player> player;
  Ref<FootOnGround> otherFoot;
  bool OnGround = false;
  // Foreign colliders the foot touches.
  std::vector<Ref<Collider2D>> colliders;

  void OnTriggerStay2D(Collider2D* other) override;
  void OnTriggerExit2D(Collider2D* other) override;

  template <class V> void Visit(V& v) {
    v("player", player);
    v("otherFoot", otherFoot);
  }

 private:
  bool IsOwnBody(const Collider2D* other) const;
  bool OtherFootOnGround() const { return otherFoot && otherFoot->OnGround; }
};

}  // namespace game
