#include "editing/holding_hooks.h"

#include "characters/player.h"
#include "editing/scene_objects_container.h"
#include "editing/selectable_item.h"
#include "editing/selectable_item_selection.h"
#include "platform/render/sprite_renderer.h"
#include "weapons/weapon.h"

namespace game {

namespace {
const SceneObjectsContainer* installedFor = nullptr;
}  // namespace

void HoldingHooks::Install(SceneObjectsContainer* registry) {
  installedFor = registry;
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
  Weapon::hooks.select = [](GameObject* go) {
    auto* renderer = go->GetComponentInChildren<SpriteRenderer>(true);
    SelectableItemSelection::Select(go, renderer ? renderer->sprite : nullptr);
  };
  Weapon::hooks.endAutoAttack = [](GameObject* go) {
    if (auto* item = go->GetComponent<SelectableItem>(); item && item->AutoAttackEnabled()) item->AutoAttack();
  };
  Weapon::hooks.activate = [](GameObject* go) {
    if (auto* item = go->GetComponent<SelectableItem>()) item->Active();
  };
}

void HoldingHooks::Remove(const SceneObjectsContainer* registry) {
  if (installedFor != registry) return;
  installedFor = nullptr;
  Player::TeamColliders = nullptr;
  Player::DisableTeamCollisions = nullptr;
  Weapon::hooks = {};
}

}  // namespace game
