/*
 * Finds a Player in the scene, collects the MeleeWeapon colliders around its position and attaches
 * their objects to it.
 */
#include "editing/activate_button.h"

#include "characters/player.h"
#include "platform/core/scene.h"
#include "platform/physics/physics2d.h"
#include "platform/serial/type_registry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ActivateButton);

std::vector<Collider2D*> ActivateButton::ActivateWeapon() {
  std::vector<Collider2D*> weapons;
  Player* character = FindObjectOfType<Player>();
  // Without a character the result is empty and actualCharacter keeps its earlier value.
  if (!character) return weapons;
  actualCharacter = character;
  Vec3 at = character->transform()->position();
  for (Collider2D* c : Physics2D::OverlapCircleAll({at.x, at.y}, kReach, Physics2D::kAllLayers))
    if (c->gameObject()->CompareTag("MeleeWeapon")) weapons.push_back(c);
  for (Collider2D* c : weapons) character->AttachMeleeWeapon(c->gameObject());
  return weapons;
}

}  // namespace game
