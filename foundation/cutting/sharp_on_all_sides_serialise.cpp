// Save hooks of SharpOnAllSidesBehaviour: the bound items by their identities.
#include "foundation/cutting/sharp_on_all_sides_behaviour.h"
#include "foundation/stabbing/serialisable_identity.h"
#include "platform/core/log.h"

namespace game {

// Rebuilds the list from the current bindings, leaving out those that are marked or have lost a
// part. An item without an identity still takes an entry, a default Guid.
void SharpOnAllSidesBehaviour::OnBeforeSerialise() {
  SerialisableVictims.clear();
  for (const auto& c : softConnections) {
    if (c->shouldBeDeleted || !c->phys || !c->joint || !c->coll) continue;
    SerialisableIdentity* identity = c->phys->GetComponent<SerialisableIdentity>();
    if (!identity) Log::Warning("SharpOnSidesBehaviour victim with invalid or non-existent ID");
    SerialisableVictims.push_back(identity ? identity->UniqueIdentity : Guid{});
  }
}

// Needs SerialisableVictims to be loaded already. An id that leads to no item is logged and
// skipped, so the remaining ones are still bound.
void SharpOnAllSidesBehaviour::OnAfterDeserialise(const std::vector<GameObject*>& objects) {
  auto candidates = SerialisableIdentity::CollectFrom(objects);
  for (const Guid& id : SerialisableVictims) {
    SerialisableIdentity* identity = SerialisableIdentity::FindIn(candidates, id);
    PhysicalItem* item = identity ? identity->GetComponent<PhysicalItem>() : nullptr;
    if (!item) {
      Log::Warning("SharpOnSidesBehaviour victim with ID ", id.ToString(), " does not exist");
      continue;
    }
    // The save holds only identities, so the collider is taken from the item's own object;
    // SoftConnect does nothing if there is none.
    SoftConnect(item, item->gameObject()->GetComponent<Collider2D>(), kRestoredStrength, false);
  }
}

}  // namespace game
