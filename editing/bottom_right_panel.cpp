/*
 * Drives the sliding quick-slot panel from the registry's selection. Selection events and the
 * action bar's refresh both end in OnSelectedObjectChanged, which sets the active and engine
 * buttons, opens or closes the panel and redraws the slots. The flag `opened` decides which slide
 * may run: ClosePanel needs it true, while OpenPanel and CheckChilds need it false. Start must
 * have filled registry_ before the selection marks or the single selection can be read.
 */
#include "editing/bottom_right_panel.h"

#include "editing/bottom_left_panel.h"
#include "editing/high_light_button.h"
#include "editing/scene_objects_container.h"
#include "editing/selectable_item.h"
#include "editing/selected_container.h"
#include "editing/selection_box.h"
#include "editing/vehicle_selectable_item.h"
#include "foundation/audio/sfx_manager.h"
#include "platform/serial/type_registry.h"
#include "platform/tween/tween_transform.h"
#include "platform/tween/tween_ui.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "vehicles/vehicle.h"
#include "vehicles/vehicle_part.h"

namespace game {

ENGINE_REGISTER_COMPONENT(BottomRightPanel);

namespace {
constexpr float kSlideSeconds = 0.6f;
constexpr float kTurnSeconds = 0.5f;

void Show(const Ref<engine::Button>& b, bool on) {
  if (engine::Button* button = b.Get()) button->gameObject()->SetActive(on);
}
void HideMark(SelectableItem* item) {
  if (item && item->selectedImage) item->selectedImage->SetActive(false);
}
}  // namespace

void BottomRightPanel::Start() {
  if (engine::Button* b = closeButton.Get()) b->onClick.Add(this, &BottomRightPanel::CloseOpenPanel);
  if (engine::Button* b = editButton.Get()) b->onClick.Add(this, &BottomRightPanel::ToggleEditMode);
  // The chosen registry is kept, so that OnDestroy unsubscribes from the same one that Start
  // subscribed to.
  registry_ = sceneObjectsContainer ? sceneObjectsContainer : Ref<SceneObjectsContainer>(SceneObjectsContainer::obj());
  if (SceneObjectsContainer* registry = registry_.Get()) {
    if (!bottomLeftPanel) bottomLeftPanel = registry->bottomLeftPanel;
    registry->OnSelectedObjectChanged.Add(this, &BottomRightPanel::OnSelectedObjectChanged);
    // The event reports later changes only, so the step is run once for what is already selected.
    OnSelectedObjectChanged(registry->actualObject.Get());
  }
  BottomLeftPanel::UpdateUIEvent.Add(this, &BottomRightPanel::UpdateUI);
}

void BottomRightPanel::OnDestroy() {
  if (SceneObjectsContainer* registry = registry_.Get())
    registry->OnSelectedObjectChanged.Remove(this, &BottomRightPanel::OnSelectedObjectChanged);
  // The event is static and outlives the panel; a handler left on it would be called on a
  // destroyed object.
  BottomLeftPanel::UpdateUIEvent.Remove(this, &BottomRightPanel::UpdateUI);
}

void BottomRightPanel::OpenEditMode() {
  if (BottomLeftPanel* bar = bottomLeftPanel.Get()) bar->OpenEditMode();
}

void BottomRightPanel::CloseEditMode() {
  if (BottomLeftPanel* bar = bottomLeftPanel.Get()) bar->CloseEditMode();
}

void BottomRightPanel::ToggleEditMode() {
  BottomLeftPanel* bar = bottomLeftPanel.Get();
  if (!bar) return;
  if (bar->isEditMode) CloseEditMode();
  else OpenEditMode();
  // Recolours after the switch, from the bar's own flag, so the button shows the mode actually
  // reached.
  ShowEditMode();
}

void BottomRightPanel::ShowEditMode() const {
  BottomLeftPanel* bar = bottomLeftPanel.Get();
  if (engine::Button* b = editButton.Get())
    if (auto* image = b->GetComponent<Image>())
      image->color = bar && bar->isEditMode ? BottomLeftPanel::kHighlight : BottomLeftPanel::kPlain;
}

// ---- Slides ----

void BottomRightPanel::Swipe() {
  if (SFXManager* sfx = SFXManager::Current()) sfx->MenuSwiping();
}

void BottomRightPanel::SlideTo(float x, bool eased) {
  auto* rect = GetComponent<RectTransform>();
  if (!rect) return;
  auto tween = Tween::AnchorMoveX(rect, x, kSlideSeconds).SetUpdate(true);
  if (eased) tween.SetEase(animationCurve);
  else tween.SetEase(Ease::Linear);
}

void BottomRightPanel::TurnCloseButton(float degrees) {
  if (engine::Button* b = closeButton.Get())
    Tween::LocalRotate(b->transform(), degrees, kTurnSeconds).SetEase(animationCurve).SetUpdate(true);
}

void BottomRightPanel::OpenPanel() {
  // Leaving early keeps the slide and its sound from starting again on a panel that is already
  // open.
  if (opened) return;
  TurnCloseButton(0);
  SlideTo(0, true);
  opened = true;
  Swipe();
}

void BottomRightPanel::ClosePanel() {
  if (!opened) return;
  TurnCloseButton(-180);
  auto* rect = GetComponent<RectTransform>();
  // A panel 300 wide moves to x = 300 - 87.0646 = 212.9354, which leaves the strip in view.
  SlideTo((rect ? rect->size().x : 0) - kClosedStrip, true);
  opened = false;
  Swipe();
}

void BottomRightPanel::CloseOpenPanel() {
  if (opened) ClosePanel();
  else OpenPanel();
}

void BottomRightPanel::CheckChilds() {
  if (opened || !activeButton) return;
  auto* rect = GetComponent<RectTransform>();
  float closedX = (rect ? rect->size().x : 0) - kClosedStrip;
  // For the same width of 300 the strip rests at 212.9354 with the active button shown and at
  // 154.9354 with it hidden.
  SlideTo(activeButton->gameObject()->activeSelf() ? closedX : kClosedNoActiveX, false);
}

// ---- Selection ----

void BottomRightPanel::HideSelectionMarks() {
  SceneObjectsContainer* registry = registry_.Get();
  if (!registry) return;
  for (const Ref<GameObject>& g : registry->addedObjects) {
    if (!g) continue;
    if (auto* vehicleItem = g->GetComponent<VehicleSelectableItem>()) vehicleItem->OnDeselect();
    auto* part = g->GetComponent<VehiclePart>();
    // A part in a vehicle can have marks on its fellow members, so these are cleared through
    // currentObject; a part with an empty list clears just its own.
    if (part && !part->currentObject.empty()) {
      for (const Ref<VehiclePart>& p : part->currentObject)
        if (p) HideMark(p->GetComponent<SelectableItem>());
    } else {
      HideMark(g->GetComponent<SelectableItem>());
    }
  }
}

void BottomRightPanel::OnSelectedObjectChanged(GameObject* selected) {
  // Stored first, so that UpdateUI can run this step again for the same object.
  lastSelected = selected;
  // Hidden by default; only the drivable-vehicle case below brings it back.
  Show(engineButton, false);
  // An empty selection while a box is being drawn does not count as cleared, and the marks stay.
  if (!selected && !SelectionBox::activSelectionBox) {
    HideSelectionMarks();
    if (activeButton) {
      Show(activeButton, false);
      // Just one of the two slides runs. On a closed panel CheckChilds moves the strip and
      // ClosePanel returns at once; on an open one it is the other way round.
      CheckChilds();
      // Brings the layout up to date, so that ClosePanel measures the current width.
      Canvas::ForceUpdateCanvases();
      ClosePanel();
      SelectionBox::activSelectionBox = false;
      ShowEditMode();
      RefreshSlots();
      return;
    }
  } else if (selected) {
    OpenPanel();
    auto* item = selected->GetComponent<SelectableItem>();
    if (item && activeButton) Show(activeButton, item->HasActiveButton);
    if (auto* vehicle = selected->GetComponent<Vehicle>(); vehicle && vehicle->IsDriveable()) {
      Show(engineButton, true);
      // Must follow the line that shows the active button by HasActiveButton: for a drivable
      // vehicle the engine button takes its place.
      Show(activeButton, false);
      if (engine::Button* b = engineButton.Get())
        if (auto* highlight = b->GetComponent<HighLightButton>()) highlight->SetHighLight(vehicle->isActive());
    }
  }
  // A multi-selection has no selected object: open for it, so its slots show in place, not half out.
  if (!selected && HasSelection()) OpenPanel();
  SelectionBox::activSelectionBox = false;
  ShowEditMode();
  // Does nothing when the panel has just been opened; it matters for one that is still closed.
  CheckChilds();
  RefreshSlots();
}

void BottomRightPanel::UpdateUI() {
  // The bar refreshes inside a selection change too; leave the box flag for the change itself, so
  // clearing the selection while a box is drawn keeps the marks whichever listener runs first.
  const bool boxActive = SelectionBox::activSelectionBox;
  OnSelectedObjectChanged(lastSelected.Get());
  SelectionBox::activSelectionBox = boxActive;
}

// ---- Slots ----

bool BottomRightPanel::HasSelection() const {
  // Either source is enough: a non-empty multi-selection or the registry's actual object.
  SelectedContainer* multi = selectedContainer.Get();
  if (multi && !multi->selectedObjects.empty()) return true;
  SceneObjectsContainer* registry = registry_.Get();
  return registry && registry->actualObject;
}

void BottomRightPanel::AddButton(int buttonIndex) {
  // Tests the length of the row, not how many slots are filled. A full row passes here, and the
  // loop below then finds no empty slot and changes nothing.
  if (slots.size() > kMaxSlots) return;
  if (buttonIndex < 0 || buttonIndex >= static_cast<int>(buttons.size()) || !buttons[buttonIndex]) return;
  GameObject* button = buttons[buttonIndex]->gameObject();
  // The whole row is searched before a slot is filled, so that a button sitting behind an empty
  // slot is not added twice.
  for (const Slot& s : slots)
    if (s.Button.Get() == button) return;
  if (!HasSelection()) return;
  for (Slot& s : slots) {
    if (s.Button) continue;
    s.ButtonId = buttonIndex;
    s.Button = button;
    break;
  }
  RefreshSlots();
}

void BottomRightPanel::RefreshSlots() {
  Transform* holder = itemsHolder.Get();
  if (!holder) return;
  // Hides the holder's children first, then brings back one object per slot, so a button that is
  // in no slot stays hidden. With nothing selected the row stays empty.
  for (int i = 0; i < holder->childCount(); ++i) holder->GetChild(i)->gameObject()->SetActive(false);
  if (!HasSelection()) return;
  for (size_t i = 0; i < slots.size(); ++i) {
    GameObject* shown = slots[i].Button ? slots[i].Button.Get() : slots[i].placeholder.Get();
    if (!shown) continue;
    shown->SetActive(true);
    shown->transform()->SetSiblingIndex(static_cast<int>(i));  // the row shows the slots in order
  }
}

}  // namespace game
