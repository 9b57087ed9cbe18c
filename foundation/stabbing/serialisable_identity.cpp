/*
 * Gives objects an identifier that is saved with them and finds them again by it. CollectFrom
 * builds one flat list that FindIn then scans for each identifier, so a single collection serves
 * many lookups. The list holds plain pointers and must not outlive the components.
 */
#include "foundation/stabbing/serialisable_identity.h"

#include "platform/core/game_object.h"
#include "platform/serial/type_registry.h"

namespace game {

void SerialisableIdentity::Regenerate() {
  UniqueIdentity = Guid::NewGuid();
  IdentityForInspector = UniqueIdentity.ToString();
}

std::vector<SerialisableIdentity*> SerialisableIdentity::CollectFrom(const std::vector<GameObject*>& objects) {
  std::vector<SerialisableIdentity*> out;
  for (GameObject* g : objects)
    if (g) {
      // An object listed together with its ancestor is collected twice, which FindIn tolerates.
      auto found = g->GetComponentsInChildren<SerialisableIdentity>(true);
      out.insert(out.end(), found.begin(), found.end());
    }
  return out;
}

SerialisableIdentity* SerialisableIdentity::FindIn(const std::vector<SerialisableIdentity*>& candidates,
                                                   const Guid& id) {
  for (SerialisableIdentity* c : candidates)
    if (c->UniqueIdentity == id) return c;
  return nullptr;
}

ENGINE_REGISTER_COMPONENT(SerialisableIdentity);

}  // namespace game
