/*
 * Entering a trigger collider on the Water layer sets InWater and enables the target joint;
 * leaving one reverses both. Other colliders are ignored.
 */
#include "characters/water_detection.h"

#include "characters/player.h"
#include "platform/core/layers.h"
#include "platform/physics/collider2d.h"
#include "platform/serial/type_registry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(WaterDetection);

namespace {
bool IsWater(const Collider2D* c) {
  return c && c->isTrigger() && c->gameObject()->layer == LayerMask::NameToLayer("Water");
}
}  // namespace

void WaterDetection::OnTriggerEnter2D(Collider2D* other) {
  if (!IsWater(other)) return;
  InWater = true;
  if (!targetJoint) return;
  targetJoint->SetEnabled(true);
  // Only x follows the player: with the player at x 7 and a target of (2, -1), the new target is
  // (7, -1).
  if (player) targetJoint->SetTarget({player->transform()->position().x, targetJoint->target().y});
}

void WaterDetection::OnTriggerExit2D(Collider2D* other) {
  if (!IsWater(other)) return;
  InWater = false;
  if (targetJoint) targetJoint->SetEnabled(false);
}

}  // namespace game
