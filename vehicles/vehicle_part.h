// VehiclePart: one part of a built vehicle or structure: the registry of live parts, the groups of
// parts joined by snapping, the connection points with the snap search of a drag, the snap and its
// joints, the car flag and motor power of a group, the engine switch and taking a vehicle apart.
// Groups: vehicle_part_groups.cpp; points and search: vehicle_part_search.cpp; snap: vehicle_part_snap.cpp.
#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "foundation/game_namespace.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/engine_statics.h"
#include "platform/core/game_object.h"
#include "platform/core/routine.h"
#include "platform/tween/tween.h"
#include "vehicles/connected_info.h"
#include "vehicles/group_info.h"
#include "vehicles/point_info.h"

namespace engine {
class AudioSource;
class Joint2D;
class LineRenderer;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine

namespace game {

class ActionBarPanel;
class LockableItem;

class VehiclePart : public Behaviour {
 public:
  // Every registered part.
  static inline std::shared_ptr<std::vector<Ref<VehiclePart>>> parts;
  // Raised when an engine's idle sound starts looping (the action bar refreshes its engine button).
  static inline Event<> OnEngineRunning;
  // Least speed of a part that knocks a character off balance.
  static constexpr float kHarmSpeed = 5;

  // Whether an item is in the multi-selection (filled in by the multi-selection's code); a lock press
  // on a group leaves such members alone.
  static inline bool (*IsMultiSelected)(const LockableItem* item) = nullptr;
  // Sorting-order counter of part sprites: each new part, drag and snap takes the next value.
  static inline int layer = 0;
  static inline const bool staticsReset_ = ResetOnEngineReset(parts, layer, OnEngineRunning);
  // Least drag time before the search runs and a release may snap.
  static constexpr float kMinDragTime = 0.2f;
  // Glide of a snap, and the wait of the second snap (real time).
  static constexpr float kGlideSeconds = 0.4f;
  static constexpr float kSecondSnapDelay = 0.5f;
  // Break force of a snap joint of a building block, and of any other part.
  static constexpr float kBlockBreakForce = 2500000;
  static constexpr float kPartBreakForce = 390000;

  // Enters the registry when enabled; a building-block copy clears it.
  bool canAddInList = true;
  bool isDisable = false;

  bool isCar = false;
  bool isMotor = false;
  bool isWheel = false;
  bool isSeat = false;
  bool isBrake = false;
  bool startEngine = false;
  // The part lies under a vehicle container object (VehicleParent).
  bool hasParent = false;
  // The next selecting double tap on a member of the group selects the whole vehicle.
  bool firstSelect = false;
  // Unscaled end of the double-tap window opened by the last first tap.
  float nextTimeToSelect = 0;
  // Drag time of the current drag (game time, unscaled while paused).
  float time = 0;
  // The parts of its group, itself included: after a group rebuild the very list of groupInfo.
  PartList currentObject;
  // The registered parts outside its group, and the connection points of its whole group.
  std::vector<Ref<VehiclePart>> otherObject;
  std::vector<Ref<Transform>> pointsGroup;
  std::vector<ConnectedInfo> connectedInfo;
  GroupInfo groupInfo;
  // Every group of the scene as last computed (one list for every part).
  std::shared_ptr<std::vector<Groups>> groups1 = std::make_shared<std::vector<Groups>>();
  // Connection points (part -> holder -> point) and the connection-line template.
  std::vector<Ref<Transform>> points;
  Ref<GameObject> prefabLineRender;
  // One connection line per point.
  std::vector<Ref<LineRenderer>> lines;
  // Best and second match of the current drag.
  std::optional<PointInfo> pointInfoEndDrag;
  std::optional<PointInfo> pointInfoEndDrag2;
  // Snap ranges of the best and the second pair.
  float distanceAlign = 3;
  float distanceAlign2 = 1;
  // Rebuild all groups on the next build-mode frame; take the vehicle apart on the next frame.
  bool determine = false;
  bool disamount = false;
  // Joints this part made by snapping or rebuilding.
  std::vector<Ref<Joint2D>> jointsTest;
  // Carries the group during a drag in pause.
  Ref<GameObject> tempParentGroup;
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
  Ref<ActionBarPanel> bottomLeftPannel;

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
  // Destroys every link of the group, takes each member out of its container, rebuilds the groups
  // and the car state and refreshes the action bar.
  void DisamountAll();
  // Gives every registered part its group from this part's groups1.
  void UpdateCurrentGroup();
  // Links of a part: non-initial joints on its object whose connected body carries a VehiclePart.
  static std::vector<Joint2D*> Links(const VehiclePart* part);
  // Non-initial joints of a part whose connected body has been destroyed.
  static std::vector<Joint2D*> LostLinks(const VehiclePart* part);
  // Destroys the part's links (all of them, or only those whose body is gone).
  static void DropLinks(VehiclePart* part, bool onlyLost);

  // The selection component of the part's object, or nullptr.
  LockableItem* item() const;
  bool IsDrag() const { return isDrag_; }
  // Written by the drag: true starts a drag (time 0, sprites lifted); every write runs EndDrag.
  void SetIsDrag(bool value);
  // Lifts the group's sprites above all others, keeping their inner order.
  void UpdateLayer();
  // First frame of a drag: in pause the group follows the part under tempParentGroup.
  void OnStartDrag();
  // Puts every other member of the group under this part's parent.
  void ChangeParent();
  // Recomputes currentObject, otherObject and pointsGroup.
  void DeterminePoints();
  void ClearGroups();
  void ClearOther();
  // One nearest match per point of pointsGroup, in order (through a grid of the other parts' points).
  std::vector<PointInfo> FindNearFromAll();
  // The nearest connection point of a part of otherObject to point, by a full scan.
  PointInfo FindNear(Transform* point) const;
  // First match: the smallest distance, earlier on ties; the first entry when none is below kNone;
  // none for an empty list.
  static std::optional<PointInfo> GetNearPoints(const std::vector<PointInfo>& list);
  // Second match: below distanceAlign2, not firstSelected's point nor under its holder.
  std::optional<PointInfo> GetNearPoints(const std::vector<PointInfo>& list, const PointInfo& firstSelected) const;
  // Green lines for the pairs that will snap, red for the rest, hidden when nothing is in range.
  void DrawLines(const std::vector<PointInfo>& list);
  void ShowPoints() const;
  void HidePoints() const;
  void HideLines() const;
  // Puts a marker (BuildMode's prefabPoint) on every connection point and hides the points.
  void HidePoinsAndCreateNew();
  // Listener of BuildMode::OnBuildModeChanged.
  void OnBuildModeChanged();

  // End of a drag: the snap onto the best pair (vehicle_part_snap.cpp).
  void EndDrag();
  // Merges part2's group record into this part's.
  void ConnectElements(VehiclePart* part1, VehiclePart* part2);
  // Rebuilds this part's links in their current placement, with break forces.
  void UpdateJoints();
  // The glide of a snap is under way.
  bool IsGliding() const { return glide_.has_value(); }

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  // The double tap: the whole vehicle, then the tapped part, alternating.
  void OnMouseDown() override;
  void OnCollisionEnter2D(const Collision2D& collision) override;
  void OnTriggerEnter2D(Collider2D* other) override;
  void OnTriggerExit2D(Collider2D* other) override;
  void OnJointBreak2D(Joint2D* joint) override;

  template <class V> void Visit(V& v) {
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
    v("canAddInList", canAddInList);
    v("points", points);
    v("prefabLineRender", prefabLineRender);
    v("distanceAlign", distanceAlign);
    v("distanceAlign2", distanceAlign2);
    v("disamount", disamount);
  }

 private:
  // A snap on its way: the carrier gliding to the target and what it changed.
  struct Glide {
    Ref<Rigidbody2D> target;
    Ref<GameObject> carrier;
    Ref<Transform> initialParent;
    // Each member of the dragged group with the parent it had.
    std::vector<std::pair<Ref<VehiclePart>, Ref<Transform>>> parents;
    // Bodies whose simulation the glide switched off.
    std::vector<Ref<Rigidbody2D>> frozen;
    engine::Tweener tween;
  };

  // The group members, or just this part while it has no group.
  std::vector<Ref<VehiclePart>> Members() const;
  // Engine on or off for the whole group; driveOff drives right first when it goes on.
  void SwitchEngine(bool driveOff);
  // The start sound, then the idle loop.
  Routine StartEngine();

  // Bumped whenever the registry or the groups are rebuilt; with the group list and its size it keys
  // the kept car flag.
  static inline uint64_t groupsVersion_ = 1;
  uint64_t carFlagVersion_ = 0;
  PartList carFlagGroup_;
  size_t carFlagSize_ = 0;
  RoutineHandle engineStart_;
  void OnPressLockBegin(bool isMainPart);
  void RefreshActionBar() const;
  // Remakes each link in place, with the snap break force or with none.
  void RebuildLinks(bool withBreakForce);
  template <class J> J* AddJointAfterConnected(GameObject* target, Rigidbody2D* connectTo);
  void Connect(Rigidbody2D* rigid, GameObject* temp, Transform* initialParent);
  void OnReachedPointInfoEndDrag();
  // Ends a glide that cannot complete: simulation back on, parents restored, carrier gone.
  void AbortGlide();
  // The second snap, kSecondSnapDelay seconds of real time after the release.
  engine::Routine EndDragAfterDelay();
  engine::Routine WaitFrameOnJointBreak();
  engine::Routine WaitTest();
  void RestartSecondSnap();
  void EnsureLines();
  void DestroyLines();
  void RemoveFromOthers();

  bool isDrag_ = false;
  bool PrevIsDrag = false;
  engine::RoutineHandle cEndDragDelay;
  std::optional<Glide> glide_;
  Ref<LockableItem> subscribedItem_;
  bool subscribedBuildMode_ = false;
  // Keeps the group's lights in step with its engine.
  void UpdateLights() const;
};

}  // namespace game
