/*
 * Keeps two lists: the copies made, and those among them that wait for reuse. Request takes the
 * longest-waiting copy or instantiates a new one, Return deactivates a copy and queues it, and
 * Update empties the pool when the timer, which Request resets, has passed the threshold with no
 * copy in use. Copies destroyed from outside leave dead references, so Request and Update purge
 * the lists before relying on their sizes.
 */
#include "foundation/pools/object_pool_behaviour.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/serial/templates.h"
#include "platform/serial/type_registry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ObjectPoolBehaviour);

namespace {
bool Contains(const std::vector<Ref<GameObject>>& v, const GameObject* g) {
  return std::any_of(v.begin(), v.end(), [g](const Ref<GameObject>& r) { return r.Get() == g; });
}
}  // namespace

void ObjectPoolBehaviour::DropDestroyed() {
  auto dead = [](const Ref<GameObject>& r) { return !r.IsAlive(); };
  std::erase_if(availableObjects, dead);
  std::erase_if(createdObjects, dead);
}

GameObject* ObjectPoolBehaviour::Request(Vec2 position) {
  inactivityTimer = 0;
  if (std::any_of(availableObjects.begin(), availableObjects.end(), [](auto& r) { return !r.IsAlive(); }))
    Log::Error(
        "A poolable object has been destroyed! This is not allowed to happen. They should be returned "
        "to the pool in an inactive state.");
  DropDestroyed();
  if (!availableObjects.empty()) {
    GameObject* copy = availableObjects.front().Get();
    availableObjects.erase(availableObjects.begin());
    copy->transform()->SetPosition({position.x, position.y, 0});
    copy->SetActive(true);
    copy->BroadcastMessage(kPoolableInitialisedMessage, this);
    copy->BroadcastMessage(kPoolableReinitialisedMessage, this);
    return copy;
  }
  // The limit counts waiting and active copies together: with MaxPoolSize 2 and two copies in use,
  // a third request gets nullptr.
  if (createdObjects.size() >= MaxPoolSize || !Prefab) return nullptr;
  GameObject* copy = Instantiate(Prefab.Get(), Vec3{position.x, position.y, 0}, 0);
  if (!copy) return nullptr;
  copy->SetActive(true);
  copy->BroadcastMessage(kPoolableInitialisedMessage, this);
  createdObjects.emplace_back(copy);
  return copy;
}

void ObjectPoolBehaviour::Return(GameObject* poolable) {
  if (!poolable || !Contains(createdObjects, poolable)) {
    Log::Error("Invalid object being returned to the pool");
    return;
  }
  poolable->SetActive(false);
  // A second Return of the same copy must not queue it twice, or two requests would share one
  // object.
  if (!Contains(availableObjects, poolable)) availableObjects.emplace_back(poolable);
}

void ObjectPoolBehaviour::Clear() {
  for (const Ref<GameObject>& r : createdObjects)
    if (GameObject* g = r.Get()) Destroy(g);
  createdObjects.clear();
  availableObjects.clear();
}

int ObjectPoolBehaviour::GetActivePoolSize() const {
  return static_cast<int>(std::count_if(createdObjects.begin(), createdObjects.end(),
                                        [](const Ref<GameObject>& r) { return r && r->activeSelf(); }));
}

void ObjectPoolBehaviour::Update() {
  if (createdObjects.empty()) return;
  inactivityTimer += Time::deltaTime;
  if (inactivityTimer <= InactivityThresholdInSeconds) return;
  DropDestroyed();
  // One copy still in use keeps the whole pool. The timer then stays past the threshold, so this
  // test repeats on later updates until the last copy is back or a request resets the timer.
  if (availableObjects.size() == createdObjects.size()) {
    Clear();
    inactivityTimer = 0;
  }
}

}  // namespace game
