/*
 * A press finds the collider under the first finger, puts a target joint on its body if it has
 * one, and keeps the pair in obj_ and targetJoint_ until a release or a change of leading finger
 * clears it. Each frame settles releases before presses, then takes one of two paths:
 * DragOnPauseOrStatic moves the transform directly, while IsMobilePlatform works through the joint
 * and stands down when _isDragOnPause is set. Two-finger frames leave an aim in distance,
 * percentComplete and direction, which a later one-finger frame uses to throw a knife.
 */
#include "editing/drag_custom.h"

#include <cmath>
#include <exception>
#include <optional>
#include <vector>

#include "characters/player.h"
#include "editing/drag_object_difference.h"
#include "editing/pause_menu.h"
#include "editing/scene_objects_container.h"
#include "editing/selectable_item.h"
#include "editing/selected_container.h"
#include "foundation/settings/settings_keys.h"
#include "foundation/utils/utils.h"
#include "platform/audio/audio_mixer.h"
#include "platform/core/engine.h"
#include "platform/core/layers.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/physics/collider2d.h"
#include "platform/serial/resource.h"
#include "platform/serial/type_registry.h"
#include "platform/services/crash_reporter.h"
#include "platform/storage/save_store.h"
#include "platform/ui/canvas_scaler.h"
#include "services/interactive_tutorial.h"
#include "services/tutorial_keys.h"
#include "services/tutorial_video_manager.h"
#include "vehicles/block_entity.h"
#include "vehicles/part_vehicle.h"
#include "vehicles/vehicle_part.h"
#include "vehicles/wheel.h"
#include "weapons/explosive.h"
#include "weapons/gunshot_weapon.h"
#include "weapons/knife.h"
#include "weapons/weapon.h"

namespace game {

ENGINE_REGISTER_COMPONENT(DragCustom);

namespace {
// Degrees of turn per pixel of the second finger's vertical movement.
constexpr float kTurnPerPixel = 0.1f;
constexpr float kPickHintRange = 5;

// Finger id 0 is required as well as index 0: when that finger has gone and another remains, the
// other moves to index 0 but counts as neither press nor release.
bool FirstTouchIs(TouchPhase a, TouchPhase b) {
  if (Input::touchCount() == 0) return false;
  Touch t = Input::GetTouch(0);
  return t.fingerId == 0 && (t.phase == a || t.phase == b);
}
bool PrimaryDown() { return FirstTouchIs(TouchPhase::Began, TouchPhase::Began); }
bool PrimaryUp() { return FirstTouchIs(TouchPhase::Ended, TouchPhase::Canceled); }

// +1 when the first finger is in the left half of the screen, −1 in the right half, 0 on the middle.
float HalfSign(const Touch& first, const Camera* cam) {
  float middle = (cam ? cam->pixelWidth() : 0) * 0.5f;
  if (first.position.x < middle) return 1;
  if (first.position.x > middle) return -1;
  return 0;
}

// Round half to even, as the aiming percentage is rounded.
int RoundHalfEven(float v) { return static_cast<int>(std::nearbyint(v)); }
}  // namespace

// The order decides for objects of several kinds: a BlockEntity on the Vehicle layer still gets
// kBlockForce. NameToLayer gives a negative number for an unknown layer, which must not be
// compared with the object's layer.
float DragCustom::MaxForceFor(const Rigidbody2D* body) {
  GameObject* g = body->gameObject();
  if (g->GetComponent<BlockEntity>()) return kBlockForce;
  if (g->GetComponent<Wheel>() || g->GetComponent<PartVehicle>()) return kVehicleForce;
  if (int vehicle = LayerMask::NameToLayer("Vehicle"); vehicle >= 0 && g->layer == vehicle) return kVehicleForce;
  return kDefaultForce;
}

void DragCustom::Awake() {
  cam_ = GetComponent<Camera>();
  if (!cam_) cam_ = Camera::main();
}

void DragCustom::Start() {
  if (!selectedContainer) selectedContainer = FindObjectOfType<SelectedContainer>(true);
  if (!sceneObjectsContainer) sceneObjectsContainer = SceneObjectsContainer::obj();
  if (!interactiveTutorial) interactiveTutorial = FindObjectOfType<InteractiveTutorial>(true);
  // At start rather than wake: the settings menu is built after the camera in the sandbox scene.
  if (!pauseMenu) pauseMenu = FindObjectOfType<PauseMenu>(true);
  if (PauseMenu* menu = pauseMenu.Get()) {
    // With no saved gameplay level, the mixer is loaded and the slider set to 3 before
    // UpdateSoundSliderUI runs.
    if (!SaveStore::KeyExists(SettingsKeys::GameplaySound.key)) {
      menu->audioMixer = Resources::Load<AudioMixer>("SoundSettings/Master");
      if (Slider* gameplay = menu->gameplaySoundSlider.Get()) gameplay->SetValue(3);
    }
    menu->UpdateSoundSliderUI();
  }
}

SceneObjectsContainer* DragCustom::Registry() const {
  return sceneObjectsContainer ? sceneObjectsContainer.Get() : SceneObjectsContainer::obj();
}

bool DragCustom::HasGroupSelection() const {
  SelectedContainer* c = selectedContainer.Get();
  return c && c->selectedItems && !c->selectedObjects.empty();
}

Vec2 DragCustom::WorldPoint(Vec2 screen) const {
  if (!cam_) return screen;
  Vec3 w = cam_->ScreenToWorldPoint({screen.x, screen.y, 0});
  return {w.x, w.y};
}

void DragCustom::Update() {
  // The aim values outlive the second finger and are cleared here once no finger is left;
  // fingerIdTest goes back to -1 so that the next drag can record its own finger.
  if (Input::touchCount() == 0) {
    isAiming = false;
    distance = 0;
    percentComplete = 0;
    fingerIdTest = -1;
  }
  CheckIfAiming();
  RunOnMouseButtonUp();
  RunOnMouseButtonDown();
  if (!obj_) return;
  if (HasGroupSelection()) selectedContainer->selectedItems->Drag();
  // Must run before IsMobilePlatform, which reads the _isDragOnPause flag set here for the same
  // frame.
  DragOnPauseOrStatic();
  IsMobilePlatform();
}

void DragCustom::CheckIfAiming() {
  if (Slider* slider = distanceSlider.Get())
    slider->gameObject()->SetActive(isAiming && obj_ && !obj_->GetComponent<Explosive>());
}

// Each limit belongs to one band: exactly 686 gives no shot, exactly 844 falls in the middle band
// and exactly 1027 in the last. With a rate of 0.3, distance 700 gives 0.3, 900 gives 0.2 and 1100
// gives 0.15.
std::optional<float> DragCustom::FireIntervalFor(float fingerDistance, float autoAttackFireRate) {
  if (fingerDistance <= kFireNear) return std::nullopt;
  if (fingerDistance < kFireMiddle) return autoAttackFireRate;
  if (fingerDistance < kFireFar) return autoAttackFireRate / 1.5f;
  return autoAttackFireRate * 0.5f;
}

// ---- press and release ----

void DragCustom::RunOnMouseButtonDown() {
  if (!PrimaryDown()) return;
  if (interactiveTutorial && interactiveTutorial->IsTutorialInProgress()) return;
  if (Utils::MouseOverUI()) {
    wasOverui = true;
    return;
  }
  Vec2 point = WorldPoint(Input::GetTouch(0).position);
  Collider2D* collider = Physics2D::OverlapPoint(point, ~ignoreLayers);
  // The hit is recorded before the checks below, so it also describes presses that take hold of
  // nothing; its collider is then null.
  hit = RaycastHit2D{};
  hit.collider = collider;
  hit.point = point;
  SceneObjectsContainer* registry = Registry();
  if (registry && registry->actualSpecialEffect.IsAlive()) return;
  if (!collider) return;
  // Set even when the collider has no body. In that case obj_ becomes null and no joint is made.
  currentDraggingGameObject = collider->gameObject();
  Rigidbody2D* body = collider->attachedRigidbody();
  obj_ = body;
  if (!body) return;
  GameObject* held = body->gameObject();
  auto* joint = held->AddComponent<TargetJoint2D>();
  // The anchor is in the body's local space, so the body is pulled at the spot pressed. The target
  // starts at the same world point, so the joint does not tug at first.
  joint->SetAnchor(held->transform()->InverseTransformPoint(point));
  joint->SetTarget(point);
  joint->SetMaxForce(MaxForceFor(body));
  targetJoint_ = joint;
  if (auto* part = held->GetComponent<VehiclePart>()) {
    vehiclePartScript = part;
    part->SetIsDrag(true);
  }
}

void DragCustom::RunOnMouseButtonUp() {
  if (!PrimaryUp()) return;
  currentDraggingGameObject.Reset();
  if (HasGroupSelection()) selectedContainer->selectedItems->OnEndDrag();
  ReleaseJoint();
  if (Rigidbody2D* body = obj_.Get()) {
    auto* item = body->GetComponent<SelectableItem>();
    // Turning with a second finger may have left the rotation frozen; an unlocked item gets it
    // back here, while a locked one is left as it is.
    if (item && !item->Locked) body->SetFreezeRotation(false);
    // Reads the held body's position, so it has to come before obj_ is reset.
    ShowPickHint();
  }
  obj_.Reset();
}

// Can be called with nothing held, since each reference is tested first. The vehicle part is told
// that its drag has ended along with the joint.
void DragCustom::ReleaseJoint() {
  if (TargetJoint2D* joint = targetJoint_.Get()) Destroy(joint);
  targetJoint_.Reset();
  if (VehiclePart* part = vehiclePartScript.Get()) part->SetIsDrag(false);
  vehiclePartScript.Reset();
}

void DragCustom::ShowPickHint() {
  SceneObjectsContainer* registry = Registry();
  if (!registry) return;
  Vec3 heldAt = obj_->transform()->position();
  std::vector<Transform*> children = registry->transform()->children();
  for (Transform* child : children) {
    // The guard is inside the loop, so a failure at one child is reported and the remaining
    // children are still checked.
    try {
      if (!child->gameObject()->GetComponent<Player>()) continue;
      if (Vec3::Distance(child->position(), heldAt) > kPickHintRange) continue;
      // Checked for each child, so once one nearby player has triggered the hint and the key is
      // saved, the others skip it. Saving comes after Invoke: if a listener throws, the hint stays
      // due.
      if (SaveStore::KeyExists(TutorialKeys::doubleTapPick)) continue;
      TutorialVideoManager::OnCheckTutorial.Invoke(TutorialKeys::IndexOf(TutorialKeys::doubleTapPick));
      SaveStore::Save(TutorialKeys::doubleTapPick, true);
    } catch (const std::exception& e) {
      CrashReporter::RecordException("DragCustom pick hint", e.what());
      Log::Error("DragCustom pick hint: ", e.what());
    }
  }
}

// ---- holding ----

void DragCustom::DragOnPauseOrStatic() {
  _isDragOnPause = false;
  Rigidbody2D* body = obj_.Get();
  // Leaves a running, non-static body to the joint path.
  if (!body || (Time::timeScale > 0 && body->bodyType() != RigidbodyType2D::Static)) return;
  DragObjectDifference::MoveObject(body->transform());
  if (Utils::MouseOverUI()) {
    wasOverui = true;
    return;
  }
  if (Input::touchCount() == 2) {
    body->SetFreezeRotation(true);
    Touch first = Input::GetTouch(0);
    Touch second = Input::GetTouch(1);
    body->transform()->Rotate(-HalfSign(first, cam_.Get()) * second.deltaPosition.y * kTurnPerPixel);
  }
  _isDragOnPause = true;
}

void DragCustom::IsMobilePlatform() {
  if (_isDragOnPause) return;
  if (Utils::MouseOverUI()) {
    wasOverui = true;
    return;
  }
  int touches = Input::touchCount();
  if (touches == 0) {
    isRotating = false;
    return;
  }
  // Remembers the finger that leads this drag, so that DestroyTargetJoint can tell when another
  // has taken its place.
  if (fingerIdTest == -1) fingerIdTest = Input::GetTouch(0).fingerId;
  touch = Input::GetTouch(0);
  if (touches == 2) {
    secondTouch = Input::GetTouch(1);
    if (!obj_->GetComponent<Weapon>()) {
      RotateNonWeaponObject();
      return;
    }
    // A lifting second finger no longer aims: with the mouse the first finger jumps to the pointer in
    // that frame, which would double the aim distance just before a knife throw reads it.
    bool lifting = secondTouch.phase == TouchPhase::Ended || secondTouch.phase == TouchPhase::Canceled;
    if (!wasOverui && !lifting) RotateWeapon(WorldPoint(secondTouch.position));
  } else if (touches == 1) {
    ThrowKnife();
  }
  DestroyTargetJoint();
}

// Turns the body by the second finger while the joint keeps following the first. With the first
// finger in the left half, 30 pixels upward give 1 * 30 * 0.1 = 3 degrees; in the right half, -3.
void DragCustom::RotateNonWeaponObject() {
  Rigidbody2D* body = obj_.Get();
  TargetJoint2D* joint = targetJoint_.Get();
  if (!body || !joint) return;
  body->SetFreezeRotation(false);
  // With automatic configuration on, the joint would work out its own target and override the
  // finger position set below.
  joint->SetAutoConfigureTarget(false);
  float turn = HalfSign(touch, cam_.Get()) * secondTouch.deltaPosition.y * kTurnPerPixel;
  body->SetRotation(body->rotation() + turn);
  joint->SetTarget(WorldPoint(touch.position));
  isRotating = true;
  // A resting second finger freezes the rotation so the body holds its angle; the next frame that
  // gets here lifts the freeze before turning again.
  if (secondTouch.phase == TouchPhase::Stationary) body->SetFreezeRotation(true);
}

void DragCustom::RotateWeapon(Vec2 target) {
  Rigidbody2D* body = obj_.Get();
  TargetJoint2D* joint = targetJoint_.Get();
  if (!body || !joint) return;
  Utils::LookAt2D(body->transform(), target);
  joint->SetAutoConfigureTarget(false);
  Vec2 between = secondTouch.position - touch.position;
  float screenDistance = between.Magnitude();
  // Converts screen pixels to reference pixels, so the firing and throwing distances mean the same
  // on screens of different resolution.
  distance = screenDistance / CanvasScaler::ReferencePixelsToScreen(1);
  direction = screenDistance > 0.00001f ? between / screenDistance : Vec2{};
  // Uses the slider value left by the previous aiming frame, as the new distance is only written
  // at the end. A value of 860 on a slider reaching 1000 gives 86.
  if (Slider* slider = distanceSlider.Get(); slider && slider->maxValue() != 0)
    percentComplete = RoundHalfEven(slider->value() * 100 / slider->maxValue());
  if (auto* gun = body->GetComponent<GunshotWeapon>()) {
    isAiming = true;
    if (std::optional<float> interval = FireIntervalFor(distance, gun->AutoAttackFireRate)) gun->CustomFire(*interval);
  }
  if (body->GetComponent<Knife>()) isAiming = true;
  if (Slider* slider = distanceSlider.Get()) slider->SetValue(distance);
}

void DragCustom::ThrowKnife() {
  wasOverui = false;
  isAiming = false;
  // Runs in one-finger frames, with distance still holding the last two-finger aim. Clearing it
  // after the throw keeps the following one-finger frames from throwing again.
  if (auto* knife = obj_->GetComponent<Knife>(); knife && distance > kThrowDistance) {
    // The arithmetic is on integers: 86 gives 215, and 87 gives 217 because the half is dropped
    // before the cast.
    knife->ThrowKnife(static_cast<float>(percentComplete * 5 / 2), direction);
    distance = 0;
    percentComplete = 0;
  }
  // Keeps the angle reached once the second finger has gone, while the body is still held.
  if (isRotating && !obj_->GetComponent<Weapon>()) obj_->SetFreezeRotation(true);
  isRotating = false;
}

// While the leading finger is still at index 0, the joint target follows it. If another finger has
// moved there, the body is let go instead of being pulled across to that finger.
void DragCustom::DestroyTargetJoint() {
  if (Input::GetTouch(0).fingerId == fingerIdTest) {
    if (TargetJoint2D* joint = targetJoint_.Get()) joint->SetTarget(WorldPoint(Input::GetTouch(0).position));
    return;
  }
  obj_.Reset();
  ReleaseJoint();
}

}  // namespace game
