// VehiclePartControl: keeps a vehicle part in the container object of its group (VehicleParent):
// moves it in when its group has more than one part and out again when it is ungrouped.
#pragma once
#include <vector>

#include "foundation/game_namespace.h"
#include "platform/core/component.h"
#include "platform/core/engine_statics.h"
#include "platform/core/event.h"

namespace game {

class VehiclePart;

class VehiclePartControl : public Behaviour {
 public:
  // Asks every companion to re-check its container.
  static inline Event<> Validate;
  // Asks every companion to clear its part's hasParent.
  static inline Event<> SetFalseParent;
  static inline const bool staticsReset_ = ResetOnEngineReset(Validate, SetFalseParent);

  // The part on the same object, taken when the companion is created.
  Ref<VehiclePart> _thisPart;
  // Raised after the part was put into a container.
  Event<> onConnected;
  // Raised after the part was re-checked or taken out of a container.
  Event<> onUngroup;

  // The part's container when its hasParent is set, otherwise nullptr.
  static Transform* GetParent(const VehiclePart* connectionObject);
  // Puts the part into the container of its group, making one from the registry's parentModel.
  void OnConnectedThis(const std::vector<Ref<VehiclePart>>& collection);
  // Listener of Validate.
  void ValidateObjects();
  // Takes the part out of its container, makes every companion re-check its own, and gives the body
  // drag 0, angular drag 0.05 and gravity scale 3.
  void OnUngroupThis();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  template <class V> void Visit(V&) {}

 private:
  void ClearParentFlag();
  void Unsubscribe();
};

}  // namespace game
