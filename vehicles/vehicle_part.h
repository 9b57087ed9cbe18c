// VehiclePart: one part of a built vehicle or structure. This first version holds the state other
// subsystems read, the registry of parts, the groups rebuilt from the parts' joints, the car flag and
// motor power of a group, the engine switch and taking a vehicle apart; snapping and driving are built
// with the vehicles.
#pragma once
#include <memory>
#include <vector>

#include "foundation/game_namespace.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/core/routine.h"
#include "vehicles/connected_info.h"
#include "vehicles/group_info.h"

namespace engine {
class AudioSource;
class Joint2D;
class SpriteRenderer;
}  // namespace engine

namespace game {

class BottomLeftPanel;

class VehiclePart : public Behaviour {
 public:
  // Every registered part.
  static inline std::shared_ptr<std::vector<Ref<VehiclePart>>> parts;
  // Raised when an engine's idle sound starts looping (the action bar refreshes its engine button).
  static inline Event<> OnEngineRunning;
  // Least speed of a part that knocks a character off balance.
  static constexpr float kHarmSpeed = 5;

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
  // The next selecting double tap on a member of the group selects the whole vehicle.
  bool firstSelect = false;
  // Unscaled end of the double-tap window opened by the last first tap.
  float nextTimeToSelect = 0;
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
  // A wheel part touches the ground.
  bool isGrounded = false;
  // The engine sound player and its clips: the start, then the idle loop.
  Ref<AudioSource> audioSource;
  std::shared_ptr<AudioClip> startMotorClip;
  std::shared_ptr<AudioClip> motorIdleClip;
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
  // The engine switch of the activate button: switching on also drives right at once.
  void OnActivate();
  // Drive (direction 1 right, -1 left, 0 none) or brake command for every wheel hinge of the group.
  void MoveNew(int direction, bool brake);
  // Brakes through every member.
  void StopDrive();
  // Starts or stops the engine sound on the first member with an audio source.
  void SoundUpdate();
  // The car flag, rescanned only after the groups or the registry changed.
  bool CarFlag();
  // Rebuilds the groups of every registered part from their (non-initial) joints.
  void DetermineGroup();
  // Destroys every non-initial joint of the group, takes each member out of its container, rebuilds
  // the groups and the car state and refreshes the action bar.
  void DisamountAll();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  // The double tap: the whole vehicle, then the tapped part, alternating.
  void OnMouseDown() override;
  void OnCollisionEnter2D(const Collision2D& collision) override;
  void OnTriggerEnter2D(Collider2D* other) override;
  void OnTriggerExit2D(Collider2D* other) override;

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
    v("audioSource", audioSource);
    v("startMotorClip", startMotorClip);
    v("motorIdleClip", motorIdleClip);
  }

 private:
  // The group members, or just this part while it has no group.
  std::vector<Ref<VehiclePart>> Members() const;
  // Every registered part takes its group from groups.
  static void UpdateCurrentGroup(const std::vector<std::vector<Ref<VehiclePart>>>& groups);
  // Engine on or off for the whole group; driveOff drives right first when it goes on.
  void SwitchEngine(bool driveOff);
  // The start sound, then the idle loop.
  Routine StartEngine();
  // Keeps the group's non-brake lights in step with the engine.
  void KeepLightsWithEngine();

  // Bumped whenever a group or the registry changes; a part rescans its car flag when it differs.
  static inline uint64_t groupsVersion_ = 1;
  uint64_t carFlagVersion_ = 0;
  RoutineHandle engineStart_;
};

}  // namespace game
