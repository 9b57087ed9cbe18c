/*
 * Fills a fixed ring with switched-off copies of one prefab at start, then lends them in turn
 * through a cursor that wraps from 49 back to 0.
 */
#include "weapons/bullet_pool.h"

#include "platform/serial/templates.h"
#include "platform/serial/type_registry.h"
#include "weapons/bullet.h"

namespace game {

ENGINE_REGISTER_COMPONENT(BulletPool);

Ref<BulletPool> BulletPool::current_;

BulletPool* BulletPool::Current() { return current_.Get(); }

void BulletPool::Awake() { current_ = this; }

void BulletPool::Start() {
  bullets.clear();
  if (!prefab) return;
  for (int i = 0; i < kSize; ++i) {
    GameObject* copy = Instantiate(prefab.Get(), transform());
    copy->SetActive(false);
    bullets.emplace_back(copy->GetComponent<Bullet>());
  }
}

Bullet* BulletPool::GetBullet() {
  // Until Start has run with a prefab the ring is empty, and indexing it would be out of range.
  if (bullets.empty()) return nullptr;
  Bullet* b = bullets[static_cast<size_t>(index)].Get();
  index = (index + 1) % kSize;
  return b;
}

}  // namespace game
