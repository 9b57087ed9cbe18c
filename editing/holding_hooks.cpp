/*
 * Connects characters and weapons to the editing layer by filling static function slots with
 * lambdas, so those classes need not include it. The two team slots hold a Ref to the registry,
 * while the weapon slots work from the object passed to them or from a scene search. Install and
 * Remove are a pair keyed on the registry.
 */
#include "editing/holding_hooks.h"

#include "characters/player.h"
#include "editing/camera_panning.h"
#include "editing/scene_objects_container.h"
#include "editing/selectable_item.h"
#include "editing/selectable_item_selection.h"
#include "platform/app/state_dump.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/render/sprite_renderer.h"
#include "weapons/syringe.h"
#include "weapons/weapon.h"

namespace game {

namespace {
// Used only for comparing addresses in Remove, never to reach the object.
const SceneObjectsContainer* installedFor = nullptr;

// Each character's held item, health and auto-attack, for --dump-state.
Json DumpWeapons() {
  SceneObjectsContainer* registry = SceneObjectsContainer::obj();
  // With no registry the section is an empty Json value rather than an object with an empty list.
  if (!registry) return Json();
  Json characters = Json::array();
  for (Transform* child : registry->transform()->children())
    if (auto* player = child->gameObject()->GetComponent<Player>()) {
      GameObject* held = player->actualWeapon.Get();
      characters.push_back({{"name", child->gameObject()->name},
                            {"held", held ? Json(held->name) : Json()},
                            {"health", player->health},
                            {"alive", player->isAlive},
                            {"autoAttack", player->isAutoAttack}});
    }
  return Json{{"characters", characters}};
}
}  // namespace

void HoldingHooks::Install(SceneObjectsContainer* registry) {
  installedFor = registry;
  StateDump::AddSection("weapons", &DumpWeapons);
  // The lambdas share this Ref and test it at each call: without a registry the collider list is
  // empty and the collision request does nothing.
  Ref<SceneObjectsContainer> self(registry);
  Player::TeamColliders = [self](Player::Team team) {
    std::vector<Ref<Collider2D>> out;
    if (SceneObjectsContainer* r = self.Get())
      for (Collider2D* c : r->GetTeamColliders(team)) out.emplace_back(c);
    return out;
  };
  Player::DisableTeamCollisions = [self](Player::Team team) {
    if (SceneObjectsContainer* r = self.Get()) r->DisableCollisionBetweenTeam(team);
  };
  // An object with neither a sprite renderer nor a syringe is still selected, with a null preview.
  Weapon::hooks.select = [](GameObject* go) {
    auto* renderer = go->GetComponentInChildren<SpriteRenderer>(true);
    std::shared_ptr<Sprite> preview = renderer ? renderer->sprite : nullptr;
    if (auto* syringe = go->GetComponent<Syringe>()) preview = syringe->previewSprite;  // its preview, not its picture
    SelectableItemSelection::Select(go, std::move(preview));
  };
  Weapon::hooks.endAutoAttack = [](GameObject* go) {
    // AutoAttack is called only while the switch is on, so an item that is already off stays
    // untouched.
    if (auto* item = go->GetComponent<SelectableItem>(); item && item->AutoAttackEnabled()) item->AutoAttack();
  };
  Weapon::hooks.activate = [](GameObject* go) {
    if (auto* item = go->GetComponent<SelectableItem>()) item->Active();
  };
  Weapon::hooks.releaseCameraBlocker = [] {
    if (auto* panning = FindObjectOfType<CameraPanning>()) panning->DeactivateBlocker();
  };
}

void HoldingHooks::Remove(const SceneObjectsContainer* registry) {
  // If registry B was installed after A, a late Remove for A stops here and leaves B's hooks
  // working.
  if (installedFor != registry) return;
  installedFor = nullptr;
  Player::TeamColliders = nullptr;
  Player::DisableTeamCollisions = nullptr;
  Weapon::hooks = {};
}

}  // namespace game
