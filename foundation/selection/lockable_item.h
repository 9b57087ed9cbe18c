// LockableItem: the lock of a selectable object as the lower folders see it (vehicle parts copy and
// re-apply their neighbours' locks). The editor's SelectableItem derives from it.
#pragma once
#include "foundation/game_namespace.h"
#include "platform/core/component.h"
#include "platform/core/event.h"

namespace game {

class LockableItem : public Behaviour {
 public:
  // Raised when a lock press begins; carries the main-part flag of Lock.
  Event<bool> OnPressLockBegin;
  // A locked item's body is frozen.
  bool Locked = false;

  // Toggles the lock, freezing or freeing the body (isMainPart only travels with the events).
  virtual void Lock(bool isMainPart) = 0;
  // Re-applies the lock state to the bodies without toggling; no event, icon untouched.
  virtual void LockTestUpdate() = 0;
};

}  // namespace game
