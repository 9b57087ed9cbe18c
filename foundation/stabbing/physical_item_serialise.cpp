// Save hooks of PhysicalItem: penetrations as five parallel arrays keyed by the victims' identities.
#include "foundation/stabbing/physical_item.h"
#include "foundation/stabbing/serialisable_identity.h"
#include "platform/core/log.h"

namespace game {

// Index k of the five arrays describes penetrations[k], so each pass pushes one element to every
// array. Clearing first keeps a repeated save from appending to the previous one.
void PhysicalItem::OnBeforeSerialise() {
  serialisable_victims.clear();
  serialisable_durations.clear();
  serialisable_axes.clear();
  serialisable_anchors.clear();
  serialisable_active.clear();
  for (const auto& pen : penetrations) {
    PhysicalItem* victim = pen->Victim.Get();
    SerialisableIdentity* identity = victim ? victim->GetComponent<SerialisableIdentity>() : nullptr;
    if (!identity) Log::Warning("Stab victim with invalid or non-existent ID");
    // A victim that is gone or has no identity still takes a slot with a default Guid, so later
    // entries stay aligned.
    serialisable_victims.push_back(identity ? identity->UniqueIdentity : Guid{});
    serialisable_durations.push_back(pen->Duration);
    serialisable_axes.push_back(pen->Axis);
    serialisable_anchors.push_back(pen->CurrentConnectedAnchor);
    serialisable_active.push_back(pen->Active);
  }
}

// Finds each victim by its saved identity among the given objects and lodges the stab again
// through DoStab, so those objects must already carry their saved identities.
void PhysicalItem::OnAfterDeserialise(const std::vector<GameObject*>& objects) {
  size_t n = serialisable_victims.size();
  // The loop reads all five arrays with one index, so 3 victims with 2 durations would read past
  // an end; a mismatch restores nothing.
  if (serialisable_durations.size() != n || serialisable_axes.size() != n || serialisable_anchors.size() != n ||
      serialisable_active.size() != n) {
    Log::Warning("Stab save arrays of ", gameObject()->name, " differ in length; no stab restored");
    return;
  }
  auto candidates = SerialisableIdentity::CollectFrom(objects);
  for (size_t k = 0; k < n; ++k) {
    if (!serialisable_active[k]) continue;
    SerialisableIdentity* identity = SerialisableIdentity::FindIn(candidates, serialisable_victims[k]);
    PhysicalItem* victim = identity ? identity->GetComponent<PhysicalItem>() : nullptr;
    if (!victim) {
      Log::Warning("Stab victim with ID ", serialisable_victims[k].ToString(), " does not exist");
      continue;
    }
    auto pen = std::make_shared<Penetration>();
    pen->CurrentConnectedAnchor = serialisable_anchors[k];
    pen->Axis = serialisable_axes[k];
    pen->Duration = serialisable_durations[k];
    pen->Stabber = this;
    pen->Victim = victim;
    // The penetration is filled in before DoStab receives it.
    DoStab(victim, pen->Axis, pen);
  }
}

}  // namespace game
