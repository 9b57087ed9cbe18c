/*
 * Creates its spots switched off at Start and hands them out in turn, so the spot placed longest
 * ago is reused once all have been used. Until Start has filled the list, ShowBloodPoint does
 * nothing.
 */
#include "foundation/pools/blood_pool.h"

#include "platform/serial/templates.h"
#include "platform/serial/type_registry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(BloodPool);

Ref<BloodPool> BloodPool::current_;

BloodPool* BloodPool::Current() { return current_.Get(); }

void BloodPool::Awake() { current_ = this; }

void BloodPool::Start() {
  poolObjectsList.clear();
  if (!bloodPrefab) return;
  for (int i = 0; i < count; ++i) {
    GameObject* copy = Instantiate(bloodPrefab.Get(), transform());
    // A copy without a SpriteRenderer still takes a slot, which ShowBloodPoint passes over.
    poolObjectsList.emplace_back(copy->GetComponentInChildren<SpriteRenderer>(true));
    copy->SetActive(false);
  }
}

void BloodPool::ShowBloodPoint(Vec3 pos, float rotation, float scale, Color c) {
  if (poolObjectsList.empty()) return;
  SpriteRenderer* spot = poolObjectsList[static_cast<size_t>(index)].Get();
  // Advanced before the null check, so a lost spot costs one request instead of blocking the ring.
  index = (index + 1) % static_cast<int>(poolObjectsList.size());
  if (!spot) return;
  spot->transform()->SetPositionAndRotation(pos, rotation);
  spot->transform()->SetLocalScale({scale, scale, scale});
  spot->color = c;
  spot->gameObject()->SetActive(true);
}

}  // namespace game
