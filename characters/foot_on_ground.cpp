/*
 * Tracks the foreign colliders under one foot and switches the character's balance by them. Stay
 * events add contacts and exit events remove them; before going limp, each foot also reads the
 * other's OnGround.
 */
#include "characters/foot_on_ground.h"

#include <algorithm>

#include "characters/player.h"
#include "platform/serial/type_registry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(FootOnGround);

bool FootOnGround::IsOwnBody(const Collider2D* other) const {
  return other->transform()->IsChildOf(player->transform());
}

void FootOnGround::OnTriggerStay2D(Collider2D* other) {
  if (!player || player->InVehicle || !other) return;
  if (!IsOwnBody(other)) {
    if (std::find(colliders.begin(), colliders.end(), Ref<Collider2D>(other)) == colliders.end())
      colliders.emplace_back(other);
    OnGround = true;
    player->ActivateBalance();
    return;
  }
  // A destroyed collider leaves an empty reference, which would otherwise keep the foot on the
  // ground.
  std::erase_if(colliders, [](const Ref<Collider2D>& c) { return !c; });
  OnGround = !colliders.empty();
  if (!OnGround && !OtherFootOnGround()) player->DeactivateBalance();
}

void FootOnGround::OnTriggerExit2D(Collider2D* other) {
  if (!player || player->InVehicle || !other || IsOwnBody(other)) return;
  std::erase(colliders, Ref<Collider2D>(other));
  std::erase_if(colliders, [](const Ref<Collider2D>& c) { return !c; });
  OnGround = !colliders.empty();
  // Needs a linked other foot; a single foot goes limp through the stay event instead.
  if (otherFoot && !OnGround && !otherFoot->OnGround) player->DeactivateBalance();
}

}  // namespace game
