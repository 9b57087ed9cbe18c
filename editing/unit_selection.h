// UnitSelection: touches on empty ground of the sandbox. A double tap clears every selection; a still
// press held for pressTimeThreshold seconds opens the selection box, which follows the finger until it
// lifts. Touches on objects and on the user interface are left to others.
#pragma once
#include "foundation/game_namespace.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/routine.h"
#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"

namespace game {

class TutorialProgress;
class SceneObjectsContainer;
class SelectionBox;

class UnitSelection : public Behaviour {
 public:
  Ref<TutorialProgress> interactiveTutorial;
  Ref<SceneObjectsContainer> sceneObjectsContainer;
  // The layer that holds the box; shown while a box is open.
  Ref<GameObject> selectionCanvas;
  // The box rectangle inside selectionCanvas; carries the SelectionBox.
  Ref<RectTransform> selectionBoxRect;
  // Seconds of still pressing on empty ground that open a box.
  float pressTimeThreshold = 2;
  // Unscaled time at which the current press started.
  float pressStartTime = 0;
  // Found on selectionBoxRect at wake.
  Ref<SelectionBox> currentSelectionBox;
  Ref<Camera> cam;
  // Screen pixels.
  Vec2 startTouchPosition;
  Vec2 endPosition;
  bool isPressing = false;
  // Taps counted in the current double-tap window.
  int touches = 0;
  // Raised when a press starts.
  Event<> OnPressed;

  bool isPressed() const { return isPressing; }
  Vec2 EndPosition() const { return endPosition; }
  // True once the box rectangle is wider than 200 units.
  bool IsBoxActiveForTutorial() const;

  void Awake() override;
  // Takes the box and camera when they were wired after the component woke.
  void Start() override;
  void Update() override;
  // Stops both timed routines and closes an open box.
  void OnDisable() override;

  template <class V> void Visit(V& v) {
    v("interactiveTutorial", interactiveTutorial);
    v("sceneObjectsContainer", sceneObjectsContainer);
    v("selectionCanvas", selectionCanvas);
    v("selectionBoxRect", selectionBoxRect);
    v("pressTimeThreshold", pressTimeThreshold);
  }

 private:
  SceneObjectsContainer* Registry() const;
  void FindBox();
  // Counts the tap; false when the press landed on the user interface.
  bool OnTouchBegan(Vec2 position);
  // Starts the press and opens the box after a still hold on empty ground.
  void OnTouchHeld(Vec2 position);
  // Whether a 2D collider lies under the screen point.
  bool HitsCollider(Vec2 screen) const;
  Routine DoubleTapWindow();
  Routine OpenBox();

  RoutineHandle tapRoutine_;
  RoutineHandle boxRoutine_;
};

}  // namespace game
