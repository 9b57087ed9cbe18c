/*
 * Manages the team lists and the collisions switched off between team mates. Each pair of mates
 * has one record of the exact collider pairs requested, so that releasing it undoes the same
 * requests. Destroyed members are pruned before the lists are used, which lets the loops read
 * members without testing them.
 */
#include <algorithm>

#include "editing/scene_objects_container.h"
#include "foundation/collision/ignore_collision_stack_controller.h"
#include "foundation/settings/settings_keys.h"
#include "platform/physics/collider2d.h"
#include "platform/storage/save_store.h"

namespace game {

std::vector<Ref<GameObject>>* SceneObjectsContainer::TeamList(Player::Team team) {
  switch (team) {
    case Player::Team::Red: return &redTeamObjects;
    case Player::Team::Green: return &greenTeamObjects;
    case Player::Team::Yellow: return &yellowTeamObjects;
    default: return nullptr;
  }
}

void SceneObjectsContainer::ClearTeamLists() {
  for (auto* list : {&redTeamObjects, &greenTeamObjects, &yellowTeamObjects})
    std::erase_if(*list, [](const Ref<GameObject>& g) { return !g; });
}

void SceneObjectsContainer::ClearTeamsList(GameObject* go) {
  ClearTeamLists();
  for (auto* list : {&redTeamObjects, &greenTeamObjects, &yellowTeamObjects}) std::erase(*list, Ref<GameObject>(go));
  ReleaseTeamIgnores(go);
}

void SceneObjectsContainer::ReleaseTeamIgnores(const GameObject* go) {
  std::erase_if(teamIgnores_, [go](const TeamIgnore& pair) {
    // A pair stays while both members exist and neither is go. With nullptr for go, only pairs
    // with a destroyed member are released.
    if (pair.a && pair.b && pair.a.Get() != go && pair.b.Get() != go) return false;
    for (const auto& [a, b] : pair.colliders)
      IgnoreCollisionStackController::RequestDontIgnoreCollision(a.Get(), b.Get());
    return true;
  });
}

void SceneObjectsContainer::DisableCollisionBetweenTeam(Player::Team team) {
  ClearTeamLists();
  ReleaseTeamIgnores(nullptr);
  std::vector<Ref<GameObject>>* list = TeamList(team);
  if (!list) return;
  // Matches in either order. Requests are counted, so a pair recorded twice would add a second set
  // of them.
  auto paired = [this](const GameObject* a, const GameObject* b) {
    return std::any_of(teamIgnores_.begin(), teamIgnores_.end(), [a, b](const TeamIgnore& p) {
      return (p.a.Get() == a && p.b.Get() == b) || (p.a.Get() == b && p.b.Get() == a);
    });
  };
  for (size_t i = 0; i < list->size(); ++i) {
    for (size_t j = i + 1; j < list->size(); ++j) {
      GameObject* a = (*list)[i].Get();
      GameObject* b = (*list)[j].Get();
      // With A, B and C already paired, a newly joined D adds only A-D, B-D and C-D.
      if (a == b || paired(a, b)) continue;
      TeamIgnore pair{a, b, {}};
      // Inactive colliders are included, so parts switched on later are covered too.
      for (Collider2D* ca : a->GetComponentsInChildren<Collider2D>(true))
        for (Collider2D* cb : b->GetComponentsInChildren<Collider2D>(true)) {
          IgnoreCollisionStackController::RequestIgnoreCollision(ca, cb);
          pair.colliders.emplace_back(ca, cb);
        }
      teamIgnores_.push_back(std::move(pair));
    }
  }
}

std::vector<Collider2D*> SceneObjectsContainer::GetTeamColliders(Player::Team team) {
  ClearTeamLists();
  std::vector<Collider2D*> out;
  // Any stored value other than exactly 1 gives an empty result, whatever the team.
  if (SaveStore::Load(SettingsKeys::FriendlyFire) != 1.f) return out;
  std::vector<Ref<GameObject>>* list = TeamList(team);
  if (!list) return out;
  for (const Ref<GameObject>& member : *list)
    for (Collider2D* c : member->GetComponentsInChildren<Collider2D>()) out.push_back(c);
  return out;
}

}  // namespace game
