// DragCustom: takes hold of a body under the finger and pulls it with a target joint whose target
// follows the finger; releasing lets it fly on with the velocity it has. The pulling force depends on
// the kind of object. A second finger turns an ordinary object or aims a held weapon. While paused,
// and for static bodies, the held object is moved directly with the finger. Sits on the sandbox
// camera's object; runs once per frame.
#pragma once
#include <cstdint>
#include <optional>

#include "foundation/game_namespace.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/input/touch.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/physics/target_joint2d.h"
#include "platform/render/camera.h"
#include "platform/ui/slider.h"

namespace game {

class TutorialProgress;
class SceneObjectsContainer;
class PauseMenu;
class SelectedContainer;
class VehiclePart;

class DragCustom : public Behaviour {
 public:
  // Pulling forces (N) by the kind of the held body.
  static constexpr float kBlockForce = 300000;
  static constexpr float kVehicleForce = 600000;
  static constexpr float kDefaultForce = 50000;
  // Finger distances (pixels at the reference resolution) of the two-finger firing bands, and the
  // distance beyond which lifting the second finger throws a held knife.
  static constexpr float kFireNear = 686;
  static constexpr float kFireMiddle = 844;
  static constexpr float kFireFar = 1027;
  static constexpr float kThrowDistance = 860;

  TargetJoint2D* targetJoint() const { return targetJoint_.Get(); }
  // The held body, or nullptr.
  Rigidbody2D* obj() const { return obj_.Get(); }
  Camera* Cam() const { return cam_.Get(); }

  // The object whose collider was pressed (camera panning and the effects panel read it).
  Ref<GameObject> currentDraggingGameObject;
  // Shows the distance between the two fingers while aiming.
  Ref<Slider> distanceSlider;
  RaycastHit2D hit;
  int fingerIdTest = -1;
  Touch touch;
  Touch secondTouch;
  // Distance between the two fingers while aiming, in pixels at the reference resolution.
  float distance = 0;
  int percentComplete = 0;
  bool isAiming = false;
  Vec2 direction;
  Ref<SelectedContainer> selectedContainer;
  Ref<SceneObjectsContainer> sceneObjectsContainer;
  // The settings menu (found, inactive too, when unset) whose sound levels the drag applies at start.
  Ref<PauseMenu> pauseMenu;
  Ref<VehiclePart> vehiclePartScript;
  // The pointer was over the user interface in a press or drag frame.
  bool wasOverui = false;
  bool isRotating = false;
  // Layers that a press ignores.
  uint32_t ignoreLayers = 0;
  Ref<TutorialProgress> interactiveTutorial;

  // The pulling force for a held body by its kind.
  static float MaxForceFor(const Rigidbody2D* body);
  // The shot interval a held firearm gets at a finger distance: none up to kFireNear, then the rate,
  // the rate / 1.5 and the rate × 0.5 as the fingers spread.
  static std::optional<float> FireIntervalFor(float fingerDistance, float autoAttackFireRate);

  void Awake() override;
  void Start() override;
  void Update() override;

  template <class V> void Visit(V& v) {
    v("distanceSlider", distanceSlider);
    v("selectedContainer", selectedContainer);
    v("sceneObjectsContainer", sceneObjectsContainer);
    v("ignoreLayers", ignoreLayers);
    v("interactiveTutorial", interactiveTutorial);
  }

 private:
  SceneObjectsContainer* Registry() const;
  bool HasGroupSelection() const;
  Vec2 WorldPoint(Vec2 screen) const;
  void CheckIfAiming();
  void RunOnMouseButtonDown();
  void RunOnMouseButtonUp();
  void ShowPickHint();
  void DragOnPauseOrStatic();
  // The ongoing drag with the finger.
  void IsMobilePlatform();
  void RotateNonWeaponObject();
  void RotateWeapon(Vec2 target);
  void ThrowKnife();
  void DestroyTargetJoint();
  void ReleaseJoint();

  Ref<TargetJoint2D> targetJoint_;
  Ref<Rigidbody2D> obj_;
  Ref<Camera> cam_;
  bool _isDragOnPause = false;
};

}  // namespace game
