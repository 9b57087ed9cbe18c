/*
 * Tests a new contact against the chance, the watched collider and the impulse, and runs the
 * actions only when all three pass.
 */
#include "foundation/physical/act_on_collide.h"

#include "foundation/utils/utils.h"
#include "platform/core/random.h"
#include "platform/physics/collider2d.h"
#include "platform/serial/type_registry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ActOnCollide);

std::vector<ContactPoint2D> ActOnCollide::buffer(4);

void ActOnCollide::OnCollisionEnter2D(const Collision2D& collision) {
  if (Random::value() > DispatchChance) return;
  // Guarantees room for the 4 points GetContacts may write, whatever size the shared buffer had.
  buffer.resize(4);
  int count = collision.GetContacts(buffer.data(), 4);
  if (Collider && collision.otherCollider.Get() != Collider.Get()) return;
  if (Utils::GetAverageImpulseRemoveOutliers(buffer, count, 1) <= ImpactForceThreshold) return;
  Actions.Invoke();
  InvokeUiCalls(ActionCalls, this);
}

}  // namespace game
