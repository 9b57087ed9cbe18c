/*
 * Turns the first touch into double taps and a drawn selection box. Update passes a new touch to
 * OnTouchBegan and then, like a touch that goes on, to OnTouchHeld. These write
 * startTouchPosition, endPosition and isPressing, which the OpenBox routine reads each frame until
 * the press ends. The two routine handles also serve as running flags, so they must be emptied
 * whenever a routine ends or is stopped.
 */
#include "editing/unit_selection.h"

#include <algorithm>
#include <cmath>

#include "editing/scene_objects_container.h"
#include "editing/selected_container.h"
#include "editing/selection_box.h"
#include "foundation/tutorial/tutorial_progress.h"
#include "foundation/utils/utils.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/physics/physics2d.h"
#include "platform/serial/type_registry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(UnitSelection);

namespace {
// Pointer travel in pixels that turns a press into a drag.
constexpr float kStillTolerance = 0.05f;
// Unscaled seconds in which two taps make a double tap.
constexpr float kDoubleTapWindow = 0.5f;
// Box width from which the tutorial counts the box as drawn.
constexpr float kTutorialBoxWidth = 200;
}  // namespace

void UnitSelection::Awake() {
  FindBox();
  cam = Camera::main();
}

void UnitSelection::Start() {
  if (!currentSelectionBox) FindBox();
  if (!cam) cam = Camera::main();
}

void UnitSelection::FindBox() {
  if (selectionBoxRect) currentSelectionBox = selectionBoxRect->GetComponent<SelectionBox>();
}

void UnitSelection::OnDisable() {
  StopRoutine(tapRoutine_);
  // A handle left set would keep OnTouchBegan from starting another double-tap window.
  tapRoutine_ = {};
  touches = 0;
  isPressing = false;
  if (boxRoutine_) {
    StopRoutine(boxRoutine_);
    boxRoutine_ = {};
    // A stopped OpenBox does not reach its own last lines, so the layer is hidden here.
    if (selectionCanvas) selectionCanvas->SetActive(false);
  }
}

bool UnitSelection::IsBoxActiveForTutorial() const {
  return selectionBoxRect && selectionBoxRect->size().x > kTutorialBoxWidth;
}

SceneObjectsContainer* UnitSelection::Registry() const {
  return sceneObjectsContainer ? sceneObjectsContainer.Get() : SceneObjectsContainer::obj();
}

void UnitSelection::Update() {
  SceneObjectsContainer* registry = Registry();
  if (registry && registry->actualSpecialEffect) return;
  if (interactiveTutorial && interactiveTutorial->IsTutorialInProgress()) return;
  // Also ends a press whose lifting went unseen because Update returned early in that frame.
  if (Input::touchCount() == 0) {
    isPressing = false;
    return;
  }
  Touch touch = Input::GetTouch(0);
  switch (touch.phase) {
    case TouchPhase::Began:
      if (!OnTouchBegan(touch.position)) return;
      break;
    case TouchPhase::Ended:
    case TouchPhase::Canceled:
      endPosition = Input::mousePosition();
      pressStartTime = Time::unscaledTime;
      isPressing = false;
      return;
    default: break;
  }
  OnTouchHeld(touch.position);
}

bool UnitSelection::OnTouchBegan(Vec2 position) {
  // Stored before the interface test, because later frames of the same touch still reach
  // OnTouchHeld and measure from these values.
  startTouchPosition = position;
  pressStartTime = Time::unscaledTime;
  if (Utils::MouseOverUI()) return false;
  ++touches;
  // The window runs from the first tap and a second one does not extend it: taps at 0 and 0.4
  // seconds make a pair, taps at 0 and 0.6 do not.
  if (!tapRoutine_) tapRoutine_ = StartRoutine(DoubleTapWindow());
  if (touches == 2) {
    SelectedContainer::OnDeselectItems.Invoke();
    touches = 0;
    SceneObjectsContainer* registry = Registry();
    if (registry && registry->selectedObject()) registry->TryDeselect();
  }
  return true;
}

void UnitSelection::OnTouchHeld(Vec2 position) {
  if (!isPressing) {
    isPressing = true;
    OnPressed.Invoke();
  }
  // Updated before the returns below, so an open box keeps following the finger.
  endPosition = position;
  if ((position - startTouchPosition).Magnitude() > kStillTolerance || boxRoutine_ || Utils::MouseOverUI()) return;
  if (HitsCollider(position)) return;
  if (Time::unscaledTime - pressStartTime < pressTimeThreshold) return;
  pressStartTime = Time::unscaledTime;
  // isPressing is already true here; otherwise the loop in OpenBox would end at once.
  boxRoutine_ = StartRoutine(OpenBox());
}

bool UnitSelection::HitsCollider(Vec2 screen) const {
  Camera* camera = cam ? cam.Get() : Camera::main();
  // Without a camera the point counts as empty ground.
  if (!camera) return false;
  // An orthographic ray has no extent in the plane: the cast is a point test.
  Vec3 origin = camera->ScreenPointToRay({screen.x, screen.y, 0});
  return Physics2D::OverlapPoint({origin.x, origin.y}) != nullptr;
}

Routine UnitSelection::DoubleTapWindow() {
  // Real time keeps the window the same length under slow motion or pause.
  co_await WaitForSecondsRealtime(kDoubleTapWindow);
  touches = 0;
  tapRoutine_ = {};
}

Routine UnitSelection::OpenBox() {
  if (selectionCanvas) selectionCanvas->SetActive(true);
  while (isPressing) {
    // The corner and size come out right for a drag in any direction: from (300, 100) to (100,
    // 250) the corner is (100, 100), the size 200 by 150 and the middle (200, 175).
    Vec2 lo{std::min(startTouchPosition.x, endPosition.x), std::min(startTouchPosition.y, endPosition.y)};
    Vec2 size{std::abs(startTouchPosition.x - endPosition.x), std::abs(startTouchPosition.y - endPosition.y)};
    if (selectionBoxRect) {
      Vec2 mid = (startTouchPosition + endPosition) / 2;
      selectionBoxRect->transform()->SetPosition({mid.x, mid.y, 0});
      // The rectangle is sized in canvas units: screen pixels over the canvas scale.
      Transform* parent = selectionBoxRect->transform()->parent();
      Vec3 scale = parent ? parent->lossyScale() : Vec3{1, 1, 1};
      // On a canvas scaled by 2, 200 pixels become 100 units; a zero scale falls back to the pixel
      // size instead of dividing by zero.
      selectionBoxRect->SetSizeWithCurrentAnchors(0, scale.x != 0 ? size.x / std::abs(scale.x) : size.x);
      selectionBoxRect->SetSizeWithCurrentAnchors(1, scale.y != 0 ? size.y / std::abs(scale.y) : size.y);
    }
    if (currentSelectionBox) {
      // The SelectionBox gets plain screen pixels, not the canvas units used for the drawn
      // rectangle.
      currentSelectionBox->rect = Rect{lo.x, lo.y, size.x, size.y};
      currentSelectionBox->SelectUnits();
    }
    co_await NextFrame();
  }
  if (selectionCanvas) selectionCanvas->SetActive(false);
  // Lets OnTouchHeld open the next box.
  boxRoutine_ = {};
}

}  // namespace game
