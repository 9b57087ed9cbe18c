/*
 * Caches one registry: Awake claims an empty slot, OnDestroy vacates it, and Current searches
 * again whenever the cached one is no longer alive.
 */
#include "foundation/registry/scene_registry.h"

#include "platform/core/scene.h"

namespace game {

Ref<SceneRegistry> SceneRegistry::current_;

SceneRegistry* SceneRegistry::Current() {
  if (!current_.IsAlive()) current_ = FindObjectOfType<SceneRegistry>(true);
  return current_.Get();
}

void SceneRegistry::Awake() {
  if (!current_.IsAlive()) current_ = this;
}

void SceneRegistry::OnDestroy() {
  if (current_.Get() == this) current_.Reset();
}

}  // namespace game
