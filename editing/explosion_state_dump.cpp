/*
 * Adds one section to the state dump. Installing it hands over only the function, so the explosion
 * total and the direct children of the scene container are read when that function runs.
 */
#include "editing/explosion_state_dump.h"

#include "characters/balance_hip.h"
#include "characters/hip_collider.h"
#include "characters/player.h"
#include "editing/scene_objects_container.h"
#include "platform/app/state_dump.h"
#include "platform/core/transform.h"
#include "weapons/explosive.h"

namespace game {

namespace {
// One burning segment is enough; empty hip slots and hips with no collider are passed over.
bool Burning(const Player& player) {
  for (const Ref<BalanceHip>& hip : player.hips)
    if (hip && hip->hipCollider && hip->hipCollider->isBurning) return true;
  return false;
}

// Without a container the characters list is still written, as an empty array.
Json DumpExplosives() {
  Json characters = Json::array();
  if (SceneObjectsContainer* registry = SceneObjectsContainer::obj())
    for (Transform* child : registry->transform()->children())
      if (auto* player = child->gameObject()->GetComponent<Player>())
        characters.push_back(
            {{"name", child->gameObject()->name}, {"health", player->health}, {"burning", Burning(*player)}});
  return Json{{"explosions", Explosive::ExplosionsSoFar()}, {"characters", characters}};
}
}  // namespace

void ExplosionStateDump::Install() { StateDump::AddSection("explosives", &DumpExplosives); }

}  // namespace game
