/*
 * Looks up the other collider's object on each call, giving null when its Ref yields none, and
 * copies contact points out to callers.
 */
#include "platform/physics/collision2d.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/physics/collider2d.h"

namespace engine {

GameObject* Collision2D::gameObject() const {
  Collider2D* c = collider.Get();
  return c ? c->gameObject() : nullptr;
}

Transform* Collision2D::transform() const {
  GameObject* g = gameObject();
  return g ? g->transform() : nullptr;
}

int Collision2D::GetContacts(ContactPoint2D* out, int capacity) const {
  // A negative capacity counts as 0; 2 contacts with capacity 1 copy 1.
  int n = std::min(contactCount, std::max(0, capacity));
  std::copy(contacts, contacts + n, out);
  return n;
}

int Collision2D::GetContacts(std::vector<ContactPoint2D>& out) const {
  out.assign(contacts, contacts + contactCount);
  return contactCount;
}

}  // namespace engine
