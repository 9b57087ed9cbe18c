// The duplicate helpers: a copy of an object, or of a group of selected items, beside the original.
#include <limits>

#include "characters/balance_hip.h"
#include "characters/hip_collider.h"
#include "characters/player.h"
#include "editing/selectable_item.h"
#include "editing/utils_duplicate.h"
#include "foundation/utils/utils.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/serial/templates.h"
#include "weapons/map_container.h"

namespace game {

namespace {
void Hide(const Ref<GameObject>& image) {
  if (GameObject* g = image.Get()) g->SetActive(false);
}

// Hides the selection highlight of every body segment of the character.
void HideSegmentHighlights(const Player* player) {
  if (!player) return;
  for (const Ref<BalanceHip>& hip : player->hips)
    if (hip && hip->hipCollider) Hide(hip->hipCollider->selectedImage);
}
}  // namespace

// Tries 200 places from left to right, one object width plus 0.1 apart, and keeps the nearest free
// one.
Vec3 UtilsDuplicate::GetClosestPoint(const GameObject* go, const Bounds& bounds, uint32_t layersToIgnore) {
  float w = bounds.extents.x * 2;
  Vec2 c = bounds.center;
  Bounds scene;
  if (auto* map = FindObjectOfType<MapContainer>()) scene = map->GetSceneBounds();
  float sceneMin = scene.center.x - scene.extents.x, sceneMax = scene.center.x + scene.extents.x;
  // Stays the object's own position when no place fits; DuplicateGameObject reads that as failure.
  Vec3 best = go->transform()->position();
  float bestDistance = std::numeric_limits<float>::infinity();
  // Puts step 100 at 0.05 right of the centre, whatever the width. With a width of 1 its
  // neighbours lie at -1.05 and 1.15, so the left one wins when both are free and the original
  // blocks the middle.
  float x = c.x - (w * 100 + 10 - 0.05f);
  for (int i = 0; i < 200; ++i, x += w + 0.1f) {
    // The query takes the layers to test, hence the complement of those to ignore.
    if (Collider2D* hit = Physics2D::OverlapBox({x, c.y}, bounds.extents, 90, ~layersToIgnore)) {
      Log::Debug("Box is colliding with ", hit->gameObject()->name);
      continue;
    }
    if (!(x > sceneMin && x < sceneMax)) continue;
    float d = std::abs(x - c.x);
    if (d < bestDistance) {
      bestDistance = d;
      best = {x, c.y, 0};
    }
  }
  return best;
}

void UtilsDuplicate::DuplicateGameObject(GameObject* go, const std::function<void(GameObject*)>& callback,
                                         uint32_t layersToIgnore) {
  if (!go) {
    if (callback) callback(nullptr);
    return;
  }
  Bounds bounds = Utils::GetGameObjectBounds(go);
  Vec3 p = GetClosestPoint(go, bounds, layersToIgnore);
  Vec3 own = go->transform()->position();
  Vec2 d{p.x - own.x, p.y - own.y};
  // Compares the squared distance, so the limit is about 0.00001 units: the place found is the
  // object's own.
  if (d.SqrMagnitude() + (p.z - own.z) * (p.z - own.z) < 9.9999994e-11f) {
    // The callback must run on failure too, because DuplicateMultipleObjects gives its items their
    // parents back there.
    if (callback) callback(nullptr);
    return;
  }
  // The height comes from the object itself, since p carries the height of the bounds' centre.
  GameObject* copy = Instantiate(go, Vec3{p.x, own.y + 1, p.z}, go->transform()->rotation(), go->transform()->parent());
  if (copy) {
    // The copy takes over the highlights that were showing on a selected original.
    for (SelectableItem* item : copy->GetComponentsInChildren<SelectableItem>()) Hide(item->selectedImage);
    HideSegmentHighlights(copy->GetComponent<Player>());
  }
  if (callback) callback(copy);
}

void UtilsDuplicate::DuplicateMultipleObjects(const std::vector<SelectableItem*>& objects, uint32_t layersToIgnore) {
  if (objects.empty()) return;
  auto* temp = new GameObject("Temp-parent");
  Vec3 sum;
  for (SelectableItem* item : objects)
    if (item) sum += item->transform()->position();
  // Placed before the items are attached; moving it afterwards would drag them along.
  temp->transform()->SetPosition(sum / static_cast<float>(objects.size()));
  std::vector<Ref<Transform>> parents;
  // A null item still gets an entry, so parents and items share their indices.
  for (SelectableItem* item : objects) parents.emplace_back(item ? item->transform()->parent() : nullptr);
  for (SelectableItem* item : objects)
    if (item) item->transform()->SetParent(temp->transform(), true);
  std::vector<Ref<SelectableItem>> items(objects.begin(), objects.end());
  // The callback has run by the time this call returns, so it can capture the local lists by
  // reference.
  DuplicateGameObject(
      temp,
      [&](GameObject* copy) {
        for (size_t i = 0; i < items.size(); ++i)
          if (items[i]) items[i]->transform()->SetParent(parents[i].Get(), true);
        if (copy) {
          // DuplicateGameObject looks for a Player only on the copied root, which here is the
          // group, so the members are handled one by one.
          for (Transform* child : copy->transform()->children())
            HideSegmentHighlights(child->gameObject()->GetComponent<Player>());
          // A separate list, because SetParent changes the group's children during the loop.
          std::vector<Transform*> children = copy->transform()->children();
          for (size_t i = 0; i < children.size(); ++i)
            children[i]->SetParent(i < parents.size() ? parents[i].Get() : nullptr, true);
          Destroy(copy);
        }
        // Comes after the originals have left the group, or they would be destroyed with it.
        Destroy(temp);
      },
      layersToIgnore);
}

}  // namespace game
