/*
 * Makes kSize bullets at Start and lends them in ring order, preferring one that is switched off.
 * Nothing is handed back explicitly: a bullet is free again once its object is inactive.
 */
#include "foundation/pools/bullet_pool.h"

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

// Leaves the bullet switched off; until the caller activates it, it still counts as free.
Bullet* BulletPool::GetBullet() {
  const int n = static_cast<int>(bullets.size());
  if (n == 0) return nullptr;
  // The next switched-off bullet in ring order; the one in turn when all of them fly.
  int pick = index % n;
  // With n = 4, index 3 and bullets 3 and 0 flying, the scan tries 3, 0 and 1, picks 1 and leaves
  // index at 2.
  for (int step = 0; step < n; ++step) {
    int i = (index + step) % n;
    Bullet* b = bullets[static_cast<size_t>(i)].Get();
    if (b && !b->gameObject()->activeSelf()) {
      pick = i;
      break;
    }
  }
  index = (pick + 1) % n;
  return bullets[static_cast<size_t>(pick)].Get();
}

}  // namespace game
