// The quick-slot panel at the bottom right: the selected object's activation
// button, the engine button of a drivable vehicle, and a short row of slots
// that take copies of action-bar buttons in edit mode. It slides open on a
// selection and closes to a narrow strip when the selection is cleared; every
// slide runs in unscaled time, so the panel follows the selection while the
// game is paused.
#pragma once
#include <vector>

#include "foundation/game_namespace.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/tween/animation_curve.h"
#include "platform/ui/button.h"

namespace game {

class BottomLeftPanel;
class SceneObjectsContainer;
class SelectedContainer;

class BottomRightPanel : public Behaviour {
 public:
  // The strip left visible when closed: the panel's width minus this (canvas
  // units).
  static constexpr float kClosedStrip = 87.0646f;
  // Closed x while the active button is hidden.
  static constexpr float kClosedNoActiveX = 154.9354f;
  // At most this many slots take part.
  static constexpr size_t kMaxSlots = 3;

  struct Slot {
    int ButtonId = -1;
    // The button placed in the slot; none while empty.
    Ref<GameObject> Button;
    // Shown while the slot is empty.
    Ref<GameObject> placeholder;

    template <class V> void Visit(V& v) {
      v("ButtonId", ButtonId);
      v("Button", Button);
      v("placeholder", placeholder);
    }
  };

  Ref<BottomLeftPanel> bottomLeftPanel;
  Ref<engine::Button> closeButton;
  Ref<engine::Button> activeButton;
  // May be absent.
  Ref<engine::Button> engineButton;
  // Toggles the action bar's edit mode; highlighted while it is on.
  Ref<engine::Button> editButton;
  AnimationCurve animationCurve = AnimationCurve::EaseInOut(0, 0, 1, 1);
  Ref<SceneObjectsContainer> sceneObjectsContainer;
  Ref<SelectedContainer> selectedContainer;
  // The buttons that can go into a slot, by index (children of itemsHolder).
  std::vector<Ref<engine::Button>> buttons;
  std::vector<Slot> slots;
  Ref<Transform> itemsHolder;
  bool opened = false;
  Ref<GameObject> lastSelected;

  const std::vector<Ref<engine::Button>>& Buttons() const { return buttons; }

  // Slides open (0.6 s) and turns the close button to 0°, when closed.
  void OpenPanel();
  // Slides to the closed strip and turns the close button to -180°, when open.
  void ClosePanel();
  // Bound to closeButton: closes when open, else opens.
  void CloseOpenPanel();
  // While closed: slides to the strip that fits the active button (shown or
  // hidden).
  void CheckChilds();
  // Puts buttons[buttonIndex] into the first empty slot (edit mode of the
  // action bar), then refreshes the slots. Ignored with more than kMaxSlots
  // slots, for a button already slotted, or with nothing selected.
  void AddButton(int buttonIndex);
  // Runs the selection-change step again with lastSelected (the action bar's
  // refresh).
  void UpdateUI();
  // Forward to the action bar's edit mode, in which its lock and gravity
  // presses add buttons here.
  void OpenEditMode();
  void CloseEditMode();
  // Bound to editButton.
  void ToggleEditMode();
  // The selection-change step: the active and engine buttons, opening or
  // closing, the slots.
  void OnSelectedObjectChanged(GameObject* selected);

  void Start() override;
  void OnDestroy() override;

  template <class V> void Visit(V& v) {
    v("bottomLeftPanel", bottomLeftPanel);
    v("closeButton", closeButton);
    v("activeButton", activeButton);
    v("engineButton", engineButton);
    v("editButton", editButton);
    v("animationCurve", animationCurve);
    v("sceneObjectsContainer", sceneObjectsContainer);
    v("selectedContainer", selectedContainer);
    v("buttons", buttons);
    v("slots", slots);
    v("itemsHolder", itemsHolder);
  }

 private:
  bool HasSelection() const;
  void RefreshSlots();
  // Colours the edit button by the action bar's edit mode.
  void ShowEditMode() const;
  void HideSelectionMarks();
  void SlideTo(float x, bool eased);
  void TurnCloseButton(float degrees);
  static void Swipe();

  Ref<SceneObjectsContainer> registry_;
};

}  // namespace game
