// One pool of copies of one template: hands out waiting copies before it makes new ones, up to
// MaxPoolSize, and destroys them all once every copy has waited longer than the idle threshold.
// Copies get "OnPoolableInitialised" on every hand-out and "OnPoolableReinitialised" on reuse, both
// broadcast with the pool as payload.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "foundation/game_namespace.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace game {

// Broadcast to a copy on every hand-out, and on reuse, with the pool.
inline constexpr std::string_view kPoolableInitialisedMessage = "OnPoolableInitialised";
inline constexpr std::string_view kPoolableReinitialisedMessage = "OnPoolableReinitialised";

class ObjectPoolBehaviour : public Behaviour {
 public:
  static constexpr const char* PoolableTag = "Poolable";

  Ref<GameObject> Prefab;
  uint32_t MaxPoolSize = 256;
  float InactivityThresholdInSeconds = 300;

  // A copy at (x, y, 0), or nullptr when the pool is exhausted.
  GameObject* Request(Vec2 position);
  // Deactivates a copy of this pool and keeps it for reuse; anything else is logged and ignored.
  void Return(GameObject* poolable);
  // Destroys every copy (also those in use).
  void Clear();

  int GetPoolSize() const { return static_cast<int>(createdObjects.size()); }
  int GetActivePoolSize() const;
  int GetInactivePoolSize() const { return static_cast<int>(availableObjects.size()); }
  int GetGetPoolSize() const { return GetPoolSize(); }
  int GetGetActivePoolSize() const { return GetActivePoolSize(); }
  int GetGetInactivePoolSize() const { return GetInactivePoolSize(); }

  void Update() override;

  template <class V> void Visit(V& v) {
    v("Prefab", Prefab);
    v("MaxPoolSize", MaxPoolSize);
    v("InactivityThresholdInSeconds", InactivityThresholdInSeconds);
  }

 protected:
  // Every copy made and not cleared, and the waiting ones among them, in the order they arrived.
  std::vector<Ref<GameObject>> createdObjects;
  std::vector<Ref<GameObject>> availableObjects;
  float inactivityTimer = 0;

 private:
  void DropDestroyed();
};

}  // namespace game
