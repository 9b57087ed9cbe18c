/*
 * Keeps a list of targets, writes a new range to those that are characters, and late in the frame
 * moves its own object onto the first target that still exists. AttachTarget fills the list that
 * ChangeRange and LateUpdate work on.
 */
#include "editing/auto_attack_range.h"

#include <algorithm>

#include "characters/player.h"
#include "editing/selectable_item_player.h"
#include "platform/render/sprite_renderer.h"
#include "platform/serial/type_registry.h"
#include "platform/storage/save_store.h"

namespace game {

ENGINE_REGISTER_COMPONENT(AutoAttackRange);

void AutoAttackRange::AttachTarget(GameObject* target) { Target = {target}; }

// Replaces the earlier targets; null components are skipped, so the list may end up empty.
void AutoAttackRange::AttachTarget(const std::vector<Component*>& targets) {
  Target.clear();
  for (Component* c : targets)
    if (c) Target.emplace_back(c->gameObject());
}

void AutoAttackRange::ChangeRange(float value) {
  for (const Ref<GameObject>& target : Target) {
    if (!target) continue;
    if (auto* item = target->GetComponent<SelectableItemPlayer>()) {
      item->CurrentAutoAttackRange = value;
      if (Player* player = item->player.Get()) player->AutoAttackRange = value;
    }
  }
}

void AutoAttackRange::Start() {
  if (SaveStore::Load("SelectedMap", 0) != 1) return;
  if (auto* sprite = GetComponent<SpriteRenderer>()) sprite->color = secondColor;
}

void AutoAttackRange::LateUpdate() {
  // Destroyed targets go first, so the front entry read below is valid.
  std::erase_if(Target, [](const Ref<GameObject>& g) { return !g; });
  if (Target.empty()) return;
  GameObject* first = Target.front().Get();
  transform()->SetPosition(first->transform()->position());
  Player* player = first->GetComponent<Player>();
  Transform* image = infoImage.Get();
  if (!player || !image) return;
  // With radiusMultiplier 2, a range of 3 and scale (1, 1, 1), the picture's local scale becomes
  // (6, 6, 6).
  float radius = radiusMultiplier * player->AutoAttackRange;
  image->SetLocalScale({radius * scale.x, radius * scale.y, radius * scale.z});
}

}  // namespace game
