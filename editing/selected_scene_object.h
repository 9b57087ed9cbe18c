// SelectedSceneObject: holds the selected effect button and forwards to it the presses and releases
// of the primary pointer on the world (a press over the user interface is not forwarded). While it is
// awake it also answers the effect tools' calls to the editing layer (camera shake and blocker, the
// release of every effect button, the cleared preview).
#pragma once
#include "foundation/game_namespace.h"
#include "platform/core/component.h"
#include "platform/core/engine_statics.h"

namespace game {

// What SelectedSceneObject can hold: a world press and release while selected.
class ISelectable {
 public:
  virtual ~ISelectable() = default;
  virtual void OnClickDown() = 0;
  virtual void OnClickUp() = 0;
};

class SelectedSceneObject : public Behaviour {
 public:
  // The selected effect, or nullptr. Held by a plain pointer: every holder clears it when it goes
  // (SelectableEffectSpawn does in OnDestroy).
  ISelectable* Selected = nullptr;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  template <class V> void Visit(V&) {}

 private:
  // The holder whose hooks are installed.
  static inline Ref<SelectedSceneObject> installed_;
  static inline const bool staticsReset_ = ResetOnEngineReset(installed_);
};

}  // namespace game
