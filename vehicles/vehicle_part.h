// VehiclePart: one part of a built vehicle or structure. This first version holds the state other
// subsystems read, the registry of parts, the groups rebuilt from the parts' joints, the car flag and
// motor power of a group, the engine switch and taking a vehicle apart; snapping and driving are built
// with the vehicles.
#pragma once
#include <memory>
#include <vector>

#include "foundation/game_namespace.h"
#include "platform/core/component.h"
#include "platform/core/engine_statics.h"
#include "platform/core/game_object.h"
#include "vehicles/connected_info.h"
#include "vehicles/group_info.h"

namespace engine {
class Joint2D;
class SpriteRenderer;
}  // namespace engine

namespace game {

class BottomLeftPanel;

class VehiclePart : public Behaviour {
 public:
  // Every registered part.
  static inline std::shared_ptr<std::vector<Ref<VehiclePart>>> parts;
  static inline const bool staticsReset_ = ResetOnEngineReset(parts);

  bool isCar = false;
  bool isMotor = false;
  bool isWheel = false;
  bool isSeat = false;
  bool isBrake = false;
  bool startEngine = false;
  // The part lies under a vehicle container object (VehicleParent).
  bool hasParent = false;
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
  // A motor's power; of any other part the group's summed power.
  float motorForce = 250;
  // Summed motorForce of the group's motors.
  float maxPower = 0;
  std::vector<Ref<GameObject>> flameList;
  Ref<GameObject> smokeParticle;
  // The joints the part's object carried when the part was created; they never count as connections.
  std::vector<Ref<Joint2D>> initialJoints;
  // The action bar, refreshed after group changes (found when the part is created).
  Ref<BottomLeftPanel> bottomLeftPannel;

  // True when currentJoint is one of currentScript's initial joints.
  static bool IsInitialJoint(const Joint2D* currentJoint, const VehiclePart* currentScript);
  // A present member of the group (itself when alone) is a motor, and one is a wheel.
  bool CheckIsCar() const;
  // A present member of the group (itself when alone) is a seat.
  bool CheckHaveSeat() const;
  // Sums the group's motor power, refreshes every registered part's car flag, turns auto-aim off on the
  // group's automatic weapons and hands the power to the non-motor members.
  void UpdateAllIsCar();
  // Every non-motor member takes motorForce = maxPower.
  void ParametrIgal();
  // Switches the group's engine (cars only): smoke, flames and non-brake lights on, or brakes and all off.
  void StartStopEngine();
  // Rebuilds the groups of every registered part from their (non-initial) joints.
  void DetermineGroup();
  // Destroys every non-initial joint of the group, takes each member out of its container, rebuilds
  // the groups and the car state and refreshes the action bar.
  void DisamountAll();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  template <class V>
  void Visit(V& v) {
    v("isCar", isCar);
    v("isMotor", isMotor);
    v("isWheel", isWheel);
    v("isSeat", isSeat);
    v("isBrake", isBrake);
    v("startEngine", startEngine);
    v("hasParent", hasParent);
    v("sprite", sprite);
    v("lights", lights);
    v("minForce", minForce);
    v("maxForce", maxForce);
    v("motorForce", motorForce);
    v("flameList", flameList);
    v("smokeParticle", smokeParticle);
  }

 private:
  // The group members, or just this part while it has no group.
  std::vector<Ref<VehiclePart>> Members() const;
  // Every registered part takes its group from groups.
  static void UpdateCurrentGroup(const std::vector<std::vector<Ref<VehiclePart>>>& groups);
  // Holds the wheel hinges: target speed 0 with the torque limit.
  void BrakeWheels(float torque) const;
};

}  // namespace game
