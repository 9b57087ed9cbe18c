// VehiclePart: one part of a built vehicle or structure. This first version holds the state other
// subsystems read; snapping, grouping and driving are built with the vehicles.
#pragma once
#include <memory>
#include <vector>

#include "foundation/game_namespace.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "vehicles/connected_info.h"
#include "vehicles/group_info.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class VehiclePart : public Behaviour {
 public:
  // Every registered part.
  static inline std::shared_ptr<std::vector<Ref<VehiclePart>>> parts;

  bool isCar = false;
  bool isMotor = false;
  bool isWheel = false;
  bool startEngine = false;
  // Set while a finger drags the part.
  bool IsDrag = false;
  // Set when the part alone is selected inside its group.
  bool firstSelect = false;
  // The parts of its connected group, itself included; empty while it stands alone.
  std::vector<Ref<VehiclePart>> currentObject;
  std::vector<Ref<VehiclePart>> otherObject;
  std::vector<ConnectedInfo> connectedInfo;
  GroupInfo groupInfo;
  Ref<SpriteRenderer> sprite;
  Ref<GameObject> lights;
  float minForce = 0;
  float maxForce = 0;
  float motorForce = 0;
  std::vector<Ref<GameObject>> flameList;
  Ref<GameObject> smokeParticle;

  void OnEnable() override;
  void OnDisable() override;

  template <class V>
  void Visit(V& v) {
    v("isCar", isCar);
    v("isMotor", isMotor);
    v("isWheel", isWheel);
    v("sprite", sprite);
    v("lights", lights);
    v("minForce", minForce);
    v("maxForce", maxForce);
    v("motorForce", motorForce);
    v("flameList", flameList);
    v("smokeParticle", smokeParticle);
  }
};

}  // namespace game
