/*
 * Pours lava by keeping a time debt in cooldown: a negative value is time for which drops are
 * still due.
 */
#include "weapons/lava_spawner.h"

#include <algorithm>

#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/serial/type_registry.h"
#include "weapons/drop_spawner.h"
#include "weapons/water_pool.h"

namespace game {

ENGINE_REGISTER_COMPONENT(LavaSpawner);

void LavaSpawner::Start() { mainCamera = Camera::main(); }

void LavaSpawner::Update() {
  if (!Input::GetMouseButton(0)) {
    // Release cancels the debt but keeps a positive remainder.
    cooldown = std::max(cooldown, 0.f);
    return;
  }
  WaterPool* pool = WaterPool::Current();
  const Camera* camera = mainCamera.Get();
  if (!pool || !camera) return;
  cooldown = DropSpawner::OweFrame(cooldown, Time::deltaTime);
  // A debt of -0.025 gives three drops and leaves 0.005.
  while (cooldown < 0) {
    cooldown += kDropInterval;
    GameObject* drop = pool->GetLava();
    if (!drop) return;
    DropSpawner::PlaceAtPointer(drop, camera, DropSpawner::kPouredDepth);
    drop->SetActive(true);
  }
}

}  // namespace game
