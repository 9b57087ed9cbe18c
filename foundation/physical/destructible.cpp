/*
 * Spawns a copy of spriteMask at the first contact point when the object that hit carries a
 * Projectile. The copy becomes a child of this object, so it moves along with it.
 */
#include "foundation/physical/destructible.h"

#include "foundation/damage/projectile.h"
#include "platform/physics/collision2d.h"
#include "platform/serial/templates.h"
#include "platform/serial/type_registry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(Destructible);

void Destructible::OnCollisionEnter2D(const Collision2D& collision) {
  GameObject* other = collision.gameObject();
  if (!spriteMask || !other || !other->GetComponent<Projectile>() || collision.contactCount < 1) return;
  Vec2 p = collision.GetContact(0).point;
  Instantiate(spriteMask.Get(), Vec3{p.x, p.y, 0}, 0, transform());
}

}  // namespace game
