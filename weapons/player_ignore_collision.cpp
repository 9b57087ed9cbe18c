/*
 * Switches off collisions between the colliders of one hierarchy and does so again whenever a
 * ground script below reports a new hole. Awake subscribes to the ground scripts it finds,
 * OnEnable makes a pass of its own, and OnDestroy unsubscribes through the stored references.
 */
#include "weapons/player_ignore_collision.h"

#include "platform/core/game_object.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/serial/type_registry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(PlayerIgnoreCollision);

void PlayerIgnoreCollision::Awake() {
  for (GroundScript* ground : GetComponentsInChildren<GroundScript>(true)) {
    groundScripts.emplace_back(ground);
    ground->OnMakeHole.Add(this, &PlayerIgnoreCollision::IgnoreCollision);
  }
}

void PlayerIgnoreCollision::OnEnable() { IgnoreCollision(); }

void PlayerIgnoreCollision::OnDestroy() {
  // A ground script can be gone before this object is, so each reference is tested first.
  for (const Ref<GroundScript>& ground : groundScripts)
    if (ground) ground->OnMakeHole.Remove(this, &PlayerIgnoreCollision::IgnoreCollision);
}

void PlayerIgnoreCollision::IgnoreCollision() {
  std::vector<Collider2D*> colliders = GetComponentsInChildren<Collider2D>();
  for (Collider2D* a : colliders)
    for (Collider2D* b : colliders)
      if (a != b) Physics2D::IgnoreCollision(a, b);
}

}  // namespace game
