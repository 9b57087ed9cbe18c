/*
 * Builds the two pool objects, each with its template loaded by path.
 */
#include "weapons/weapon_services.h"

#include "foundation/pools/bullet_tracer_pool.h"
#include "platform/serial/templates.h"
#include "weapons/bullet_pool.h"

namespace game {

void AddWeaponServices() {
  auto* bullets = new GameObject("BulletPool");
  // Kept off until the template is set, so the pool becomes active with it already in place.
  bullets->SetActive(false);
  bullets->AddComponent<BulletPool>()->prefab = Templates::Load("Items/Firearms/Bullet");
  bullets->SetActive(true);
  auto* tracers = new GameObject("BulletTracerPool");
  tracers->SetActive(false);
  tracers->AddComponent<BulletTracerPool>()->Prefab = Templates::Load("Items/Firearms/Tracer");
  tracers->SetActive(true);
}

}  // namespace game
