#include "vehicles/vehicle.h"

#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/serial/type_registry.h"
#include "weapons/explosion_force.h"

namespace game {

ENGINE_REGISTER_COMPONENT(Vehicle);

void Vehicle::OnDestroyByExplosion(float force) {
  const Vec3 centre = transform()->position();
  if (GameObject* w = wreck.Get()) {
    w->transform()->SetParent(nullptr, true);
    gameObject()->SetActive(false);
    w->SetActive(true);
    for (int i = 0; i < w->transform()->childCount(); ++i)
      if (auto* body = w->transform()->GetChild(i)->gameObject()->GetComponentInChildren<Rigidbody2D>())
        AddExplosionForce(body, force * 15, centre, 15);
    engine::Destroy(w, 7);
  }
  engine::Destroy(gameObject());
}

}  // namespace game
