// SerialisableIdentity: a unique identifier on an object, used by save hooks to find objects again.
#pragma once
#include <string>
#include <vector>

#include "foundation/game_namespace.h"
#include "foundation/stabbing/guid.h"
#include "platform/core/component.h"

namespace game {

class SerialisableIdentity : public Behaviour {
 public:
  Guid UniqueIdentity;
  // The identifier's text, for inspection.
  std::string IdentityForInspector;

  // Gives the object a new random identifier.
  void Regenerate();

  // Every identity on the objects and their descendants, inactive ones included.
  static std::vector<SerialisableIdentity*> CollectFrom(const std::vector<GameObject*>& objects);
  // The first candidate with the identifier, or nullptr.
  static SerialisableIdentity* FindIn(const std::vector<SerialisableIdentity*>& candidates, const Guid& id);

  template <class V> void Visit(V& v) {
    v("UniqueIdentity", UniqueIdentity);
    v("IdentityForInspector", IdentityForInspector);
  }
};

}  // namespace game
