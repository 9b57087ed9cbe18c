#include "weapons/atomic_bomb_spawner.h"

#include "foundation/utils/utils.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/serial/templates.h"
#include "platform/serial/type_registry.h"
#include "weapons/atomic_bomb.h"
#include "weapons/special_effect_hooks.h"

namespace game {

ENGINE_REGISTER_COMPONENT(AtomicBombSpawner);

void AtomicBombSpawner::Awake() { SpecialEffectHooks::DisableEffects(); }

void AtomicBombSpawner::Update() {
  if (!_camera) _camera = Camera::main();
  if (EndedBySecondFinger()) {
    canSpawnBomb = false;
    return;
  }
  Utils::FollowMousePosition(transform(), _camera.Get());
  Vec3 at = transform()->position();
  pos = {at.x, AtomicBomb::kMarkerHeight, at.z};
  if (Transform* marker = targetHitPointSprite.Get()) marker->SetPosition(pos);
  if (Input::GetMouseButtonUp(0)) Drop();
}

// Only a release over the world drops the bomb; the tool's end for any other reason (a second finger,
// the scene unloading) drops none.
void AtomicBombSpawner::Drop() {
  if (canSpawnBomb && !Utils::IsPointerOverUIObject())
    if (const GameObject* templ = bomb.Get()) {
      Vec3 at = transform()->position();
      Instantiate(templ, Vec3{at.x, kDropHeight, at.z}, 0);
    }
  canSpawnBomb = false;
  engine::Destroy(gameObject());
}

}  // namespace game
