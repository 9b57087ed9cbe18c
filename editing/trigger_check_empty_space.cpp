/*
 * Keeps a list of the colliders inside a trigger box, filled on enter and emptied on exit, so
 * IsColliding needs no physics query.
 */
#include "editing/trigger_check_empty_space.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/physics/box_collider2d.h"
#include "platform/serial/type_registry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(TriggerCheckEmptySpace);

void TriggerCheckEmptySpace::Init(Vec3 boxSize) {
  size = boxSize;
  gameObject()->AddComponent<BoxCollider2D>()->SetIsTrigger(true);
  transform()->SetLocalScale(size);
}

void TriggerCheckEmptySpace::OnTriggerEnter2D(Collider2D* other) {
  Ref<Collider2D> r = other;
  // A repeated enter of the same collider adds no second entry.
  if (std::find(colliders.begin(), colliders.end(), r) == colliders.end()) colliders.push_back(r);
}

void TriggerCheckEmptySpace::OnTriggerExit2D(Collider2D* other) { std::erase(colliders, Ref<Collider2D>(other)); }

}  // namespace game
